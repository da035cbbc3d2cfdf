// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/InstanceName.h"

#include <QCryptographicHash>

namespace {

// Hex digits kept of the 64 in a SHA-256, so a name has 6 + 32 = 38 characters.
constexpr qsizetype kHashLength = 32;

} // namespace

// Keyed on which folder it is rather than its path, so that a start from the
// folder's new name, after a rename while the window is open, finds that window.
QString instanceName(const ProgramFolder &folder)
{
    const std::string identity = folder.identity();
    const QByteArray hash = QCryptographicHash::hash(QByteArrayView(identity.data(), qsizetype(identity.size())),
                                                     QCryptographicHash::Sha256);
    return "pares-" + QString::fromLatin1(hash.toHex().left(kHashLength));
}
