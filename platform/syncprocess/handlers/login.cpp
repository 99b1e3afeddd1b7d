// Signing in and out, and the check that helps when it does not work.

#include "os/windows.h"
#include "runtime/settings.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>

namespace syncprocess {
namespace {

constexpr char kLoginWindowSetting[] = "officespace/loginwin/loginwin";

/// Stores when a sign-in got this far. The add-in reports these times, and its login watch reads them.
void passTracePoint(const QString &key)
{
    nxl::KTYXCloudSettings().setValue("perfinfoc/" + key, QDateTime::currentMSecsSinceEpoch());
}

/// Lets the user pick one of the cloud's accounts. The add-in's login watch finds it by its handle and its title.
/// Its list follows the description while it is open, so that a description mended meanwhile can be signed in to.
class LoginWindow : public Dialog
{
    Q_DECLARE_TR_FUNCTIONS(LoginWindow)

public:
    explicit LoginWindow(const QString &preferredAccount)
        : Dialog(tr("User Login"))
        , m_published(windowTitle())
    {
        addText(tr("Choose an account to reach its cloud documents."));
        addField("account", m_accounts);
        addField("temporary", m_temporary);
        m_problem = addText(QString());
        m_problem->hide();
        listAccounts(preferredAccount);
        connect(addMainButton(tr("Sign in")), &QAbstractButton::clicked, this, &LoginWindow::signIn);
        addCloseButton(tr("Cancel"));
        connect(this, &QDialog::rejected, [] { service().notify("logincancel"); });
        connect(&service(), &Service::cloudChanged, this,
                [this] { listAccounts(m_accounts->currentData().toString()); });

        nxl::KPluginsSettings().setValue(kLoginWindowSetting, m_published.handle());
    }

    ~LoginWindow() override { nxl::KPluginsSettings().remove(kLoginWindowSetting); }

private:
    enum class Problem { None, Unreadable, NoAccount, NothingChosen, Unreachable, Unsaved };

    /// Keeps `chosen` where the description still has it.
    void listAccounts(const QString &chosen)
    {
        m_accounts->clear();
        for (const cloud::Account &account : service().cloud().accounts())
            m_accounts->addItem(account.name(), account.id);
        m_accounts->setCurrentIndex(qMax(0, m_accounts->findData(chosen)));
        if (!service().cloud().description().isReadable())
            tell(Problem::Unreadable);
        else if (m_shown == Problem::Unreadable || (m_shown == Problem::NoAccount && m_accounts->count() > 0))
            tell(Problem::None);
    }

    void signIn()
    {
        const cloud::Folder &cloud = service().cloud();
        const QString userId = m_accounts->currentData().toString();
        if (!cloud.description().isReadable())
            return tell(Problem::Unreadable);
        // An empty or unknown choice would sign the user out, without a word.
        if (userId.isEmpty() || !cloud.account(userId)) {
            listAccounts(userId);
            return tell(m_accounts->count() > 0 ? Problem::NothingChosen : Problem::NoAccount);
        }
        const QJsonObject session{{"userId", userId}, {"temporary", m_temporary->isChecked()}};
        if (cloud.isOffline())
            return tell(Problem::Unreachable);
        // A disk that refuses the write is no network that cannot be reached: the user is told the system's reason.
        if (!cloud.description().setValue("session", session, &m_refusal))
            return tell(cloud.description().isReadable() ? Problem::Unsaved : Problem::Unreadable);
        service().publish();
        accept();
    }

    /// What stands in the way of a sign-in, and what to do about it.
    void tell(Problem problem)
    {
        m_shown = problem;
        const QString description = service().cloud().description().path();
        switch (problem) {
        case Problem::None:
            return m_problem->hide();
        case Problem::Unreadable:
            m_problem->setText(unreadableFileText(description));
            break;
        case Problem::NoAccount:
            m_problem->setText(
                tr("The sync data file %1 describes no account. Add one under \"accounts\", then try again.")
                    .arg(description));
            break;
        case Problem::NothingChosen:
            m_problem->setText(tr("Choose an account, then sign in."));
            break;
        case Problem::Unreachable:
            m_problem->setText(unreachableCloudText());
            break;
        case Problem::Unsaved:
            m_problem->setText(unsavedChangeText(m_refusal));
            break;
        }
        m_problem->show();
    }

    os::PublishedWindow m_published;
    QComboBox *m_accounts = new QComboBox;
    QCheckBox *m_temporary = new QCheckBox(tr("This is not my own device"));
    QLabel *m_problem = nullptr;
    Problem m_shown = Problem::None;
    QString m_refusal; ///< why the last sign-in could not be kept
};

/// What stands between the user and the cloud, if anything.
class DiagnosisWindow : public Dialog
{
    Q_DECLARE_TR_FUNCTIONS(DiagnosisWindow)

public:
    DiagnosisWindow()
        : Dialog(tr("Cloud service check"))
    {
        const cloud::Folder &cloud = service().cloud();
        if (cloud.accounts().isEmpty())
            addText(tr("No account can be read from %1.").arg(cloud.description().path()));
        else if (cloud.isOffline())
            addText(unreachableCloudText());
        else
            addText(tr("The sync process is running and the cloud can be reached."));
        addCloseButton(tr("Close"));
    }
};

void login(const Call &call)
{
    static QPointer<LoginWindow> window;
    const QString wanted = call.argument("account");
    const QString signedIn = service().account().id;
    if (signedIn.isEmpty() || (!wanted.isEmpty() && wanted != signedIn)) {
        passTracePoint("TD_NUBODESK_ACCEPT_HOST_MESSAGE");
        if (!window || !window->isVisible()) {
            delete window;
            window = new LoginWindow(wanted);
        }
        passTracePoint("TD_KNUBOACCOUNTSDK_GOTO_LOGIN");
        window->show();
        window->raise();
        window->activateWindow();
    }
    call.reply();
}

void logout(const Call &call)
{
    if (service().cloud().description().setValue("session", QJsonValue::Null))
        call.reply();
}

void startDiagnosis(const Call &call)
{
    (new DiagnosisWindow)->show();
    call.reply();
}

const Handlers handlers{
    {"login", login, Needs::Nothing},
    {"logout", logout, Needs::Nothing},
    {"startDiagnosis", startDiagnosis, Needs::Nothing},
};

} // namespace
} // namespace syncprocess
