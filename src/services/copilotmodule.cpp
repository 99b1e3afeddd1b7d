/*
 * Binds the assistant client's add-on at run time and turns error codes of the AI service into
 * texts. The calls that need the library go through init(), which runs load() once and remembers
 * how it ended. load() fetches the entry points by name into function pointers, and the other
 * methods call through these only after init() has succeeded. copilotErrorMessage() keeps one
 * module and one installed translation for the whole process, and prepares the error texts before
 * it asks for one.
 */
#include "services/copilotmodule.h"

#include "config/log.h"
#include "runtime/i18n.h"
#include "shell/coreapplication.h"
#include "shell/libraries.h"

#include <utility>

namespace {

/// Its address also tells the host which module the translation belongs to.
constexpr char kPluginName[] = "kcopilotsdk";
constexpr char kLibraryName[] = "kcopilotclient";

// Answers false, so that load() can log its reason and fail in one statement.
bool failLoading(const char *reason)
{
    LogModule{"KCopilotClientModule"}.info("function: %1, info: %2", "KCopilotClientModule::init", reason);
    return false;
}

void warn(const QString &function, const QString &message)
{
    LogModule{kLibraryName}.warning("%1>func: %2, %3: %4", "__ai_copilot__", function, "warning", message);
}

// The type of `entry` alone decides the signature that the address is cast to, and nothing checks
// it against the library. A name that the library does not export leaves `entry` null.
template <typename Entry>
bool resolve(QLibrary &library, const char *name, Entry &entry)
{
    entry = reinterpret_cast<Entry>(library.resolve(name));
    return entry != nullptr;
}

/// Keeps the translation of the error texts installed while it lives.
struct ErrorTranslation
{
    ErrorTranslation()
    {
        if (nxl::KAppTranslators *translator = translators())
            translator->installPluginTranslation(kPluginName, {"kcopiloterrormsg"}, kPluginName);
    }

    ~ErrorTranslation()
    {
        if (nxl::KAppTranslators *translator = translators())
            translator->uninstallPluginTranslation(kPluginName, kPluginName);
    }

    static nxl::KAppTranslators *translators()
    {
        const KCoreApplication *application = KCoreApplication::instance();
        return application ? application->translator() : nullptr;
    }
};

} // namespace

bool KCopilotClientModule::init()
{
    // The mark is set before load() runs, so a failure is remembered as well as a success.
    if (!std::exchange(m_initTried, true))
        m_initialised = load();
    return m_initialised;
}

bool KCopilotClientModule::load()
{
    KLibraries *libraries = KLibraries::getInstance();
    const QString folder = QString("./addons/%1").arg(kPluginName);
    if (!libraries || !libraries->loadPluginByDllName(kPluginName, kLibraryName, folder))
        return failLoading("load fail");
    m_library = libraries->item(kLibraryName);
    if (!m_library)
        return failLoading("get nullptr item");

    // Stops at the first name that is missing. The later pointers then stay null, which is why
    // callers must ask init() before they use one.
    return resolve(*m_library, "CreateCopilotSessionChannel", m_createSessionChannel)
           && resolve(*m_library, "DestroyCopilotChannel", m_destroyChannel)
           && resolve(*m_library, "GetErrorMessage", m_getErrorMessage)
           && resolve(*m_library, "InitErrorMessageResource", m_initErrorMessageResource);
}

void KCopilotClientModule::reset()
{
    *this = {};
    // With the mark set and m_initialised back to false, init() answers false from now on instead
    // of loading again.
    m_initTried = true;
}

ICopilotRequestChannel *KCopilotClientModule::createRequestChannel()
{
    if (!init() || !m_library)
        return nullptr;
    // Resolved on demand and not in load(), so a library without this entry point can still supply
    // error texts.
    if (!m_createRequestChannel && !resolve(*m_library, "CreateCopilotRequestChannel", m_createRequestChannel))
        return nullptr;
    return m_createRequestChannel();
}

void KCopilotClientModule::destroyChannel(ICopilotRequestChannel *channel)
{
    // Does nothing after reset(), so a channel has to be destroyed before that.
    if (init())
        m_destroyChannel(channel);
}

void KCopilotClientModule::initErrorMessageResource()
{
    if (init())
        m_initErrorMessageResource();
    else
        warn(functionName(), "init copilotclient translate resource failure");
}

QString KCopilotClientModule::getErrorMessage(const QString &code, int flag)
{
    if (!init()) {
        warn(functionName(), formatText("init failure, return default error message and error code: [%1]", code));
        // The code is filled in after the translation, because the text with its %1 is the key for
        // the lookup.
        return QCoreApplication::translate(
                   "KCopilotClientUtil",
                   "The service is experiencing issues, please try again later or contact customer service(%1)")
            .arg(code);
    }
    // The library hands the text back through this reference.
    QString message;
    m_getErrorMessage(code, message, flag);
    return message;
}

QString copilotErrorMessage(const QString &code, int flag)
{
    static KCopilotClientModule module;
    module.initErrorMessageResource();
    // Constructed after `module`, and therefore destroyed before it when the process ends.
    static const ErrorTranslation translation;
    return module.getErrorMessage(code, flag);
}

QString copilotErrorMessage(qint64 code, int flag)
{
    return copilotErrorMessage(QString::number(code), flag);
}
