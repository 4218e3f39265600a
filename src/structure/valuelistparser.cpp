#include "structure/valuelistparser.h"

QStringList valueListParser::Parse(QString text, const rules &how)
{
    for (const QChar c : how.strip)
        text.remove(c);
    QStringList values;
    if (how.linesSeparate && text.contains(QLatin1Char('\n'))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n')))
            lines.removeLast();
        for (const QString &line : qAsConst(lines))
            values << line.split(QLatin1Char(','));
    } else {
        values = text.split(QLatin1Char(','));
    }
    for (QString &value : values)
        value = how.simplify ? value.simplified() : value.trimmed();
    return values;
}

valueListParser::rules valueListParser::SwitchRules()
{
    rules how;
    how.simplify = true;
    return how;
}

valueListParser::rules valueListParser::CombinationRules()
{
    rules how;
    how.linesSeparate = true;
    // Characters of the filter and formula syntax that a stored value must not hold.
    how.strip = QStringLiteral("|^<>()=\"#");
    return how;
}

valueListParser::rules valueListParser::TimeListRules()
{
    rules how;
    how.linesSeparate = true;
    how.strip = QStringLiteral("&");
    return how;
}
