/*
 * Builds database errors and holds the table of their texts. The two factory functions feed the
 * constructor: of takes its text from dberr::message by number, while objectNotFound writes its
 * own so that it can name the missing object. The number and text go to RuntimeError, and only the
 * statement is kept here. A new error number needs a constant in the header and a case in message,
 * or it falls through to the reserved text.
 */
#include "platform/db/DbError.h"

namespace vesk::db {

// The statement may be empty, as the header's default argument allows. The text is taken as given
// and not checked against the number, so a caller can pair a number with a more specific wording.
DbError::DbError(int number, QString description, QString statement)
    : RuntimeError(number, std::move(description)), m_statement(std::move(statement))
{
}

DbError DbError::of(int number, QString statement)
{
    // A number without a case in message still makes an error: of(3007) keeps the number 3007 and
    // carries the reserved error text. The result is a plain DbError even for 3343, so a handler
    // for NewerLayoutError does not catch it.
    return DbError(number, dberr::message(number), std::move(statement));
}

DbError DbError::objectNotFound(const QString& name, QString statement)
{
    // The text of message(3011) has no place for a name, so this one is spelled out here. For the
    // name Orders it reads "could not find the object 'Orders'". A change of wording has to be
    // made in both places.
    return DbError(dberr::ObjectNotFound,
                   QStringLiteral("The database engine could not find the object '%1'.  Make sure the object "
                                  "exists and that you spell its name and the path name correctly.")
                       .arg(name),
                   std::move(statement));
}

namespace dberr {

// Gives a text for whatever number it is passed and never an empty one, so callers need not check
// the result.
QString message(int number)
{
    // The switch is over a plain int, so the compiler does not warn when a constant of the header
    // has no case here. Two constants with the same value would fail to compile as duplicate
    // cases.
    switch (number) {
    case ExclusiveUse:
        return QStringLiteral("Could not use the database; file already in use.");
    case InvalidArgument:
        return QStringLiteral("Invalid argument.");
    case TableLocked:
        return QStringLiteral("The table is already opened exclusively by another user.");
    case ObjectExists:
        return QStringLiteral("Object already exists.");
    // The wording without a name, for callers that have only the number.
    case ObjectNotFound:
        return QStringLiteral(
            "The database engine could not find the object.  Make sure the object exists and "
            "that you spell its name and the path name correctly.");
    case NoIndex:
        return QStringLiteral("Not an index in this table.");
    case UpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case NoCurrentRecord:
        return QStringLiteral("No current record.");
    case DuplicateKey:
        return QStringLiteral(
            "The changes you requested to the table were not successful because they would "
            "create duplicate values in the index, primary key, or relationship.  Change the "
            "data in the field or fields that contain duplicate data, remove the index, or "
            "redefine the index to permit duplicate entries and try again.");
    case FileNotFound:
        return QStringLiteral("Could not find file.");
    // ForwardCursor raises this number for edits, and OperationNotSupported for moves it cannot
    // make.
    case ReadOnly:
        return QStringLiteral("Cannot update.  Database or object is read-only.");
    case DiskFull:
        return QStringLiteral("Not enough space on disk.");
    case DiskReadError:
        return QStringLiteral("Disk I/O error during read.");
    case DiskWriteError:
        return QStringLiteral("Disk or network error.");
    case DatabaseDamaged:
        return QStringLiteral(
            "Can't open database.  It may not be a database that your application recognizes, "
            "or the file may be corrupt.");
    case FileLocked:
        return QStringLiteral("Could not lock file.");
    case NullInIndex:
        return QStringLiteral("Index or primary key can't contain a Null value.");
    case TooFewParameters:
        return QStringLiteral("Too few parameters. Expected 1.");
    // 3075 is for a fault within an expression, 3131 below for one in the statement around it.
    case SyntaxError:
        return QStringLiteral("Syntax error in query expression.");
    case SqlSyntaxError:
        return QStringLiteral("Syntax error in SQL statement.");
    case InvalidBookmark:
        return QStringLiteral("Not a valid bookmark.");
    case FieldTooSmall:
        return QStringLiteral(
            "The field is too small to accept the amount of data you attempted to add.  Try "
            "inserting or pasting less data.");
    case RecordDeleted:
        return QStringLiteral("Record is deleted.");
    case DuplicateOutputName:
        return QStringLiteral("Can't specify the same output field more than once.");
    case CannotDeleteReferenced:
        return QStringLiteral(
            "The record cannot be deleted or changed because another table includes related "
            "records.");
    case RelatedRecordRequired:
        return QStringLiteral("You can't add or change a record because a related record is required.");
    case DatabaseExists:
        return QStringLiteral("Database already exists.");
    case InvalidOperation:
        return QStringLiteral("Invalid operation.");
    case OperationNotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case RequiredField:
        return QStringLiteral("The field can't contain a Null value because the Required property for this "
                              "field is set to True.  Enter a value in this field.");
    case ZeroLengthString:
        return QStringLiteral("Field can't be a zero-length string.");
    case ValidationRule:
        return QStringLiteral(
            "One or more values are prohibited by the validation rule set for the field.  Enter "
            "a value that the expression for this field can accept.");
    case UnrecognizedFormat:
        return QStringLiteral("Unrecognized database format.");
    case NumericOverflow:
        return QStringLiteral("Numeric field overflow.");
    case ItemNotFound:
        return QStringLiteral("Item not found in this collection.");
    // 3421 is about converting a value, as in assigning to a field; 3464 below is about comparing
    // values of different kinds in a criterion.
    case ConversionError:
        return QStringLiteral("Data type conversion error.");
    case ActionCancelled:
        return QStringLiteral("This action was cancelled by an associated object.");
    case CriteriaTypeMismatch:
        return QStringLiteral("Data type mismatch in criteria expression.");
    // ReservedError has no case of its own and gets its text here, like a number that the header
    // does not list.
    default:
        return QStringLiteral("Reserved error; there is no message for this error.");
    }
}

} // namespace dberr
} // namespace vesk::db
