#include "core/window/startup.h"

#include "core/logger.h"
#include "core/translator.h"

Startup::Startup()
{
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
    m_logger = std::make_unique<logger>();
}

Startup::~Startup()
{
    m_logger.reset();
    m_translator.reset();
}
