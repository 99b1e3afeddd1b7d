#pragma once

#include "cooperation/coeditors.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

/// A co-editor as the card shows them.
struct KUserAvatarInfo
{
    QString userId;
    QString name = {};
    QString deviceName = {};
    QPixmap avatar = {}; ///< null until the picture has been fetched
    QRect hitRect = {};  ///< where the card last painted it
};

using KUserAvatarInfoList = QList<KUserAvatarInfo>;
Q_DECLARE_METATYPE(KUserAvatarInfo)

/// The card in the co-editing notice: the document, and one line about who is editing it.
class KZephCooperationInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KZephCooperationInfoWidget(QWidget *parent = nullptr);

    void setState(coediting::NoticeState state);
    void setDocument(const QString &title, const QIcon &icon);
    void updateAvatars(const KUserAvatarInfoList &avatars);

    QString title() const { return m_title; }
    KUserAvatarInfoList avatars() const { return m_avatars; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintInfo(QPainter &painter);
    void paintCooperationUsers(QPainter &painter, QRect line);
    void paintSelfEditing(QPainter &painter, QRect line);
    void paintOtherUserEditing(QPainter &painter, QRect line);
    /// These two paint at the start of `line`, and take that part off it.
    void paintFirstAvatar(QPainter &painter, QRect &line);
    void paintWords(QPainter &painter, QRect &line, const QString &text, int maxWidth = QWIDGETSIZE_MAX) const;
    void paintAvatar(QPainter &painter, const QRect &slot, KUserAvatarInfo &user) const;
    void paintCroppedAvatar(QPainter &painter, const QRect &slot, const QPixmap &picture) const;
    void drawText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                  Qt::TextElideMode elideMode) const;
    QFont lineFont() const;

    coediting::NoticeState m_state = coediting::NoticeState::MultiPerson;
    QString m_title;
    QIcon m_icon;
    KUserAvatarInfoList m_avatars;
};
