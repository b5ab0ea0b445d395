#pragma once

#include <QStringList>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "posimport/ImportTextFile.h"
#include "posimport/PosReaders.h"

// What the readers of comma-delimited files share: the records of each file, and the readings of a
// field as a number.
namespace vesk::posimport {

// Each record of `fieldCount` fields of each file, in order, after the file's progress caption; the
// callback takes the file's name and the record.
template <class ReadRecord>
void forEachRecord(const ReaderInput& input, const QStringList& files, int fieldCount, ReadRecord readRecord)
{
    for (const QString& name : files) {
        ShowImportingFile(input.progress, name);
        InputFieldReader reader(readImportTextFile(input.folder + name));
        while (!reader.atEnd())
            readRecord(name, reader.readRecord(fieldCount));
    }
}

// A code given as a number, written back without leading zeros or blanks: " 02" gives "2", "00415"
// gives "415", a field that is no number "0".
inline QString numberCode(const QString& field)
{
    return vb::numberText(vb::Val(field));
}

// An amount of money given in hundredths.
inline Value hundredths(const QString& field)
{
    return Value(Currency::fromDouble(vb::Val(field) / 100));
}

inline Value currencyOf(const QString& field)
{
    return Value(Currency::fromDouble(vb::Val(field)));
}

} // namespace vesk::posimport
