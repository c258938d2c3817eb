#pragma once

#include <QAccessibleWidget>

class TForm;

// A form is a window to a screen reader, named by its caption; a plain top-level QWidget would
// otherwise pass for an anonymous client area.
class FormAccessible final : public QAccessibleWidget
{
public:
    explicit FormAccessible(TForm* form);
};

// Makes QAccessible hand out a FormAccessible for every form; installing it again is harmless.
void InstallFormAccessibility();
