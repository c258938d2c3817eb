/*
 * Gives back the stored face name unchanged, with no substitution.
 */
#include "InstalledFaces.h"

QString InstalledFace(const QString& storedFace)
{
    return storedFace;
}
