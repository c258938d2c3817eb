/*
 * Formats by text editing: the magnitude is printed with three decimals, then trimmed, grouped and
 * given its sign.
 */
#include "ValueFormat.h"

#include <cmath>

QString FormatValue(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    // Rounding through the shortest fixed form keeps large values exact and is locale-free.
    const QString fixed = QString::number(std::fabs(value), 'f', 3);
    const qsizetype point = fixed.indexOf(u'.');
    // Both views point into `fixed`, which must stay alive and unchanged while they are used.
    QStringView digits = QStringView(fixed).left(point);
    QStringView decimals = QStringView(fixed).mid(point + 1);
    while (!decimals.isEmpty() && decimals.back() == u'0') {
        decimals.chop(1);
    }
    // For -0.0004 the digits are "0" and the decimals trim to nothing, so the minus is dropped.
    const bool isZero = decimals.isEmpty() && digits == u"0";

    QString text;
    text.reserve(digits.size() + digits.size() / 3 + decimals.size() + 2);
    if (value < 0 && !isZero) {
        text += u'-';
    }
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets commas before i = 1 and i = 4, giving
        // 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += u',';
        }
        text += digits[i];
    }
    if (!decimals.isEmpty()) {
        text += u'.';
        text += decimals;
    }
    return text;
}
