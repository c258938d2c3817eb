/*
 * Builds a text on its first request and returns the map's own string, which later insertions
 * leave in place.
 */
#include "BenchTexts.h"

#include "BenchRecords.h"

const QString& BenchTexts::Get(std::size_t lines, bool wrapping)
{
    QString& text = texts_[{lines, wrapping}];
    if (text.isEmpty())
        text = QString::fromStdString(bench_records::Text(lines, wrapping));
    return text;
}
