#pragma once

#include <QString>
#include <cstddef>
#include <map>
#include <utility>

// Memo texts of record lines (see BenchRecords.h), each built once: building a million-line
// text takes longer than what is measured on it.
class BenchTexts
{
public:
    const QString& Get(std::size_t lines, bool wrapping);

private:
    std::map<std::pair<std::size_t, bool>, QString> texts_;
};
