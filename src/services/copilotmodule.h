#pragma once

#include <QLibrary>
#include <QPointer>

class ICopilotRequestChannel;

/// The entry points of the suite's assistant client. Its first use loads the add-on; a failed load is not tried again.
class KCopilotClientModule
{
public:
    bool init();
    /// Forgets the entry points. The library stays loaded.
    void reset();

    /// Null without the add-on.
    ICopilotRequestChannel *createRequestChannel();
    void destroyChannel(ICopilotRequestChannel *channel);

    void initErrorMessageResource();
    QString getErrorMessage(const QString &code, int flag);

private:
    bool load();

    bool m_initTried = false;
    bool m_initialised = false;
    QPointer<QLibrary> m_library;
    ICopilotRequestChannel *(*m_createSessionChannel)() = nullptr;
    ICopilotRequestChannel *(*m_createRequestChannel)() = nullptr;
    void (*m_destroyChannel)(ICopilotRequestChannel *) = nullptr;
    void (*m_getErrorMessage)(const QString &, QString &, int) = nullptr;
    void (*m_initErrorMessageResource)() = nullptr;
};

/// What to tell the user about an error of the AI service; a general text without the add-on.
QString copilotErrorMessage(const QString &code, int flag);
QString copilotErrorMessage(qint64 code, int flag);
