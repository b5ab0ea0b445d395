/*
 * Swaps a row's full place for a short one and back. The short form's file number is an index into
 * m_files, which only grows at its end, so numbers given out earlier stay valid. The same name
 * with another unit gets an entry of its own.
 */
#include "posimport/SaleFiles.h"

#include <algorithm>
#include <cstring>

namespace vesk::posimport {

RowPlace SaleFiles::placeOf(const SalePlace& place)
{
    const auto same = [&](const File& file) {
        return file.name == place.file && std::strcmp(file.unit, place.unit) == 0;
    };
    // A reader gives its rows file by file: the last file is looked at first.
    auto file = m_files.empty() || !same(m_files.back()) ? std::find_if(m_files.begin(), m_files.end(), same)
                                                         : m_files.end() - 1;
    if (file == m_files.end()) {
        m_files.push_back({.name = place.file, .unit = place.unit});
        // Adding to the vector may move its elements, so the iterator is taken anew.
        file = m_files.end() - 1;
    }
    const bool fits = place.number > 0 && place.number <= std::numeric_limits<quint32>::max();
    return {.file = quint32(file - m_files.begin()), .number = fits ? quint32(place.number) : 0};
}

SalePlace SaleFiles::place(const RowPlace& place) const
{
    if (place.file >= m_files.size())
        return {};
    const File& file = m_files[place.file];
    return {.file = file.name, .unit = file.unit, .number = place.number};
}

} // namespace vesk::posimport
