#pragma once

#include <span>

namespace vesk::dosimport {

// ITEM.TMP: records of 1906 bytes, one per item of the predecessor.
inline constexpr int ItemRecordLength = 1906;

struct ItemRecordField {
    enum class Kind {
        Unread,      // bytes the reader passes over
        Text,        // at its full width
        TrimmedText, // blanks removed at both ends (the ledger accounts)
        Long,
        Single,
        Double,
        Currency,
        PackedDate,     // 4 bytes
        PackedDateTime, // 8 bytes: a packed date and the packed time after it
    };
    enum class Target { None, Item, Stats, Extension };

    int offset;
    int width;
    Kind kind;
    Target target; // Item: `Items_New`, Stats: `Item Stats`, Extension: `Item Extension`
    const char16_t* field;
};

// Every field of the record in the order of its offsets, the unread bytes included; they cover the
// record without gap or overlap. The first field (the predecessor's item number) is also the
// `Item Record Number` of the `Item Stats` and `Item Extension` rows.
std::span<const ItemRecordField> itemRecordLayout();

} // namespace vesk::dosimport
