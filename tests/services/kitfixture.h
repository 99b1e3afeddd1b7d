#pragma once

#include "scriptedkit/scriptedkit.h"

#include "core/addin.h"
#include "messages/codec.h"
#include "messages/quonapi.h"
#include "services/quonapiproxy.h"
#include "shell/pluginmanager.h"
#include "support/suite.h"

#include <optional>

/// The suite, and an add-in that has only its kit client. The client loads its library on first use.
class KitFixture : public testing::Test, public IAddIn
{
protected:
    KitFixture() { setInstance(this); }

    ~KitFixture() override
    {
        if (m_client)
            m_client->unInit();
        setInstance(nullptr);
    }

    bool isFeatureSupported(const QString &) const override { return false; }
    bool clearCooperativeDoc(const QString &) override { return false; }
    QObject *object() override { return nullptr; }

    KNuboDlgQuon::KNubodlgQuonApiProxy *quonApiProxy() override
    {
        if (!m_client)
            m_client.emplace().init();
        return &*m_client;
    }

    static void installKitFrom(const QString &folder)
    {
        Attribute plugin;
        plugin.name = "quonapi";
        plugin.path = folder;
        KPluginManager::getInstance()->addPlugin(plugin);
    }

    void signIn(const QString &userId, const QString &companyId = {})
    {
        kacctoutsdk::AccountInfo account;
        account.loggedIn = true;
        account.kind = companyId.isEmpty() ? kacctoutsdk::PersonalAccount : kacctoutsdk::CompanyAccount;
        account.userId = userId;
        account.companyId = companyId;
        suite.accountSdk().setAccount(account);
    }

    test::Suite suite{test::Suite::NoWindow};

private:
    std::optional<KNuboDlgQuon::KNubodlgQuonApiProxy> m_client;
};

/// The same with a kit whose calls the test reads and answers.
class ScriptedKitFixture : public KitFixture
{
protected:
    using Call = ScriptedKit::Call;

    ScriptedKitFixture()
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/scriptedkit";
        installKitFrom(folder);
        kit = reinterpret_cast<ScriptedKit *(*)()>(QLibrary::resolve(folder + "/quonapi", "ScriptedKitState"))();
    }

    /// Takes the oldest call whose name or argument contains `word`.
    Call take(const QString &word)
    {
        for (int index = 0; index < kit->calls.size(); ++index) {
            if (kit->calls[index].api.contains(word) || kit->calls[index].arg.contains(word.toUtf8()))
                return kit->calls.takeAt(index);
        }
        ADD_FAILURE() << "no call for " << qPrintable(word);
        return {};
    }

    template <typename Arg>
    static Arg argOf(const Call &call)
    {
        return messages::decodeAs<Arg>(call.arg.toStdString(), messages::Protocol::Compact).value();
    }

    static quonapi::QuonApiResult resultWith(const std::string &json, int networkError = 0)
    {
        quonapi::DirectJsonResult body;
        body.jsonValue = json;
        quonapi::QuonApiResult result;
        result.resultState = networkError == 0 ? 0 : 1;
        result.qNetworkError = networkError;
        result.resultData = messages::encode(body, messages::Protocol::Compact);
        return result;
    }

    // These leave the answer in the receiver's queue.
    static void complete(const Call &call, const QByteArray &bytes)
    {
        if (const auto callback = call.callback.lock())
            callback->onCompleted(bytes);
    }

    static void complete(const Call &call, const quonapi::QuonApiResult &result)
    {
        complete(call, QByteArray::fromStdString(messages::encode(result, messages::Protocol::Compact)));
    }

    /// Answers the call that `take(word)` finds, and lets the answer arrive.
    void answer(const QString &word, const std::string &json, int networkError = 0)
    {
        complete(take(word), resultWith(json, networkError));
        test::settle();
    }

    ScriptedKit *kit = nullptr;
};
