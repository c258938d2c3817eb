/*
 * Compares the stored name exactly with two known faces and returns any other name unchanged.
 */
#include "InstalledFaces.h"

QString InstalledFace(const QString& storedFace)
{
    if (storedFace == QStringLiteral("굴림체"))
        return QStringLiteral("NanumGothicCoding");
    if (storedFace == QStringLiteral("Arial"))
        return QStringLiteral("Liberation Sans");
    return storedFace;
}
