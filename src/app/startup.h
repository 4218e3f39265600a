#pragma once

#include <memory>

class Translator;
class logger;
class usefulFunctions;

// The process-wide singletons, built in start-up order and torn down in reverse.
class Startup
{
public:
    Startup();
    ~Startup();

private:
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<usefulFunctions> m_useful;
    std::unique_ptr<logger> m_logger;
};
