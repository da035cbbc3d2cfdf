/*
 * Finds the first entry of relationTypes whose letter, read as Latin-1, equals the whole text,
 * case included, or gives nullptr.
 */
#include "operations/RelationTypes.h"

#include <QLatin1String>

#include <algorithm>

const RelationTypeEntry *findRelationType(QStringView letter)
{
    const auto found = std::find_if(relationTypes.begin(), relationTypes.end(),
                                    [letter](const RelationTypeEntry &entry) { return letter == QLatin1String(entry.letter); });
    return found == relationTypes.end() ? nullptr : &*found;
}
