#include "finders/CriteriaQuoting.h"

#include "platform/runtime/Text.h"
#include "shell/core/Session.h"

namespace vesk::finders {

QString QuoteSQLText(const Value& varText)
{
    // A doubled quote stands for the quote itself, so that a value such as 6" Pan is found as it is
    // stored; any stand-in character would be compared as itself and never match.
    QString text = vb::Trim(varText.toText());
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString QuoteSQLLike(const QString& text)
{
    QString quoted = vb::Trim(text);
    quoted.replace(u'"', u'?');
    quoted.replace(u'|', u'?');
    quoted.replace(u'[', u'?');
    // In a Like pattern "#" stands for any digit; a finder text such as "#10 Can" means the sign itself.
    quoted.replace(QStringLiteral("#"), QStringLiteral("[#]"));
    return u'"' + quoted + QStringLiteral("*\"");
}

QString QuoteSQLLikeLiteral(const QString& text)
{
    QString pattern;
    for (const QChar c : vb::Trim(text)) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else if (c == u'"')
            pattern += QStringLiteral("\"\"");
        else
            pattern += c;
    }
    return u'"' + pattern + QStringLiteral("*\"");
}

QString QuoteSQLLike(Value& varText)
{
    if (varText.isNull())
        varText = Value(QStringLiteral(" "));
    return QuoteSQLLike(varText.toText());
}

void EnsureEntrySetting(const QString& strSource)
{
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] = '") + strSource + u'\'');
    if (!settings.noMatch())
        return;
    settings.addNew();
    settings.setValue(u"Source", Value(strSource));
    settings.update();
    settings.setBookmark(settings.lastModified());
}

} // namespace vesk::finders
