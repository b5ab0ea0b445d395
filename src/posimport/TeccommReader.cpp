/*
 * Splits each record into five sales rows, one for each price level of an item. The rows share the
 * item number, the register taken from the file's name and the date taken from the link's second
 * setting; they differ in the letter added to the number, the price and the quantity. The link's
 * first setting chooses the files, and the refusal text is returned when none match.
 */
#include "posimport/TeccommReader.h"

#include "posimport/PosFileFinders.h"
#include "posimport/RecordFiles.h"

namespace vesk::posimport {

NotFoundText ReadTeccommFixFiles(const ReaderInput& input, RowSink& sink)
{
    const QStringList files = ListMatchingFiles(input.folder, QStringLiteral("F01L") + input.link.setting(1) +
                                                                  QStringLiteral(".FIX"));
    if (files.isEmpty())
        return QStringLiteral("Vesk can't find any F01Lxx.FIX files with F01Lxx = 'F01L") +
               input.link.setting(1) + u'\'';
    sink.setMatchingFlags({.useRecordType = false, .useRegisterNumber = true, .keepFilePrice = true});
    // Price 1 is the item's number alone, prices 2 to 5 add a letter.
    static const QString priceSuffixes[] = {QString(), QStringLiteral("A"), QStringLiteral("B"),
                                            QStringLiteral("C"), QStringLiteral("D")};
    // A sales record, with the fields it reads as the five prices and their five quantities.
    static const RecordShape records{.fields = 21, .figures = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
    forEachRecord(input, sink, files, records, [&](const SalePlace& place, const QStringList& fields) {
        // The location number is characters 5 and 6 of the file's name.
        const QString location = saleCode(QStringView(place.file).mid(4, 2), place, [] {
            return QStringLiteral("its location number, characters 5 to 6 of the file's name,");
        });
        const QString item = recordCode(fields, 1, place, "item number");
        // The price and quantity fields run side by side, five apart, in step with the suffixes.
        // At price 1, field 7 holds the price and field 12 the quantity, and item 101 becomes
        // "101A". The bound of 5 must agree with the suffixes and with the figures listed in the
        // record's shape.
        for (int price = 0; price < 5; ++price) {
            const int priceField = 6 + price;
            const int quantityField = 11 + price;
            const double cents = recordFigure(fields, priceField, place, "price");
            const double quantity = recordFigure(fields, quantityField, place, "quantity");
            // Prices are in cents: 3 sold at 250 gives a price of 2.50 and a value of 3 * 250 /
            // 100 = 7.50, worked from the cents as read and not from the Currency price. A level
            // with a quantity of 0 still gives a row.
            sink.append({.date = input.link.setting(2),
                         .posNumber = location,
                         .recordType = {},
                         .recordNumber = item + priceSuffixes[price],
                         .quantity = Value(quantity),
                         .price = Value(Currency::fromDouble(cents / 100)),
                         .value = saleAmount(quantity * cents / 100, place, [&] {
                             return QStringLiteral("its value, the quantity in field %1 times the price in "
                                                   "field %2,")
                                 .arg(quantityField)
                                 .arg(priceField);
                         }),
                         .place = place});
        }
    });
    return std::nullopt;
}

} // namespace vesk::posimport
