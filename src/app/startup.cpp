#include "app/startup.h"

#include "core/logger.h"
#include "core/str2.h"
#include "core/translator.h"
#include "formulas/usefulfunctions.h"
#include "storage/sqlitecipherdriver.h"

#include <QLocale>
#include <QSqlDatabase>

Startup::Startup()
{
    m_translator = std::make_unique<Translator>(Str2::LangCode(QLocale::system().language()));
    m_translator->LoadLanguages();
    m_useful = std::make_unique<usefulFunctions>();
    m_logger = std::make_unique<logger>();
    QSqlDatabase::registerSqlDriver(QStringLiteral("TSQLITE"),
                                    new QSqlDriverCreator<SQLiteCipherDriver>);
}

Startup::~Startup()
{
    m_logger.reset();
    m_useful.reset();
    m_translator.reset();
}
