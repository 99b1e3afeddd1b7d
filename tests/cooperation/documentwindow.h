#pragma once

#include "shell/addin.h"
#include "support/suite.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

/// A window that can take the co-editing notice, as the loading window can.
class DocumentWindow : public QWidget
{
public:
    DocumentWindow()
    {
        (new QVBoxLayout(this))->addLayout(m_stack);
        m_stack->addWidget(new QWidget);
        show();
    }

    int pageCount() const { return m_stack->count(); }
    bool showsNotice() const { return m_stack->currentIndex() > 0; }
    void showDocument() { m_stack->setCurrentIndex(0); }

    QStringList buttons() const
    {
        QStringList texts;
        for (const auto *button : findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                texts.append(button->text());
        }
        return texts;
    }

    void click(const QString &text)
    {
        ASSERT_TRUE(buttons().contains(text)) << qPrintable(text);
        for (auto *button : findChildren<QAbstractButton *>()) {
            if (button->text() == text)
                button->click();
        }
    }

private:
    QStackedLayout *m_stack = new QStackedLayout;
};

/// Listens to the loaded add-in's answers to the checks before a document opens.
class CheckAnswers
{
public:
    int count() const { return m_long.size(); }

    /// The names of the flags that are set in the latest answer.
    QStringList flags() const
    {
        EXPECT_EQ(m_short.size(), m_long.size());
        if (m_long.isEmpty())
            return {"no answer"};
        EXPECT_EQ(m_short.last(), m_long.last().mid(0, 6));
        QStringList set;
        int index = 0;
        for (const char *name : {"notice", "locked", "online", "recheck", "final", "reading"}) {
            if (m_long.last()[++index].toBool())
                set.append(name);
        }
        return set;
    }

private:
    QObject *m_addin = NuboDlgAddin::instance().nuboDlgObj();
    QSignalSpy m_short{m_addin, SIGNAL(cooperationCheckResult(int, bool, bool, bool, bool, bool))};
    QSignalSpy m_long{m_addin, SIGNAL(cooperationCheckResult(int, bool, bool, bool, bool, bool, bool))};
};

inline KZephOpenRequest cloudRequest(const QString &fileId, const QString &name = "Plan.docx")
{
    KZephOpenRequest request;
    request.cloudFile.fileId = fileId;
    request.cloudFile.fileName = name;
    return request;
}
