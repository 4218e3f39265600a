// The main window's message boxes: every error, warning, notice and question of the program.
#include "app/mainwindow.h"

#include "core/const.h"
#include "core/logger.h"
#include "core/translator.h"
#include "app/longmessagebox.h"
#include "app/settings.h"
#include "formulas/usefulfunctions.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPushButton>
#include <QStyle>

namespace {
const QString AlertIcon = QStringLiteral(":/ctrl/img/ctrl/exclamation.png");

QString titleFor(Enums::MessageType type)
{
    switch (type) {
    case Enums::MT_Error:
        return Const::AppName();
    case Enums::MT_Warning:
        return Translator::Tr(QStringLiteral("Warning"));
    case Enums::MT_Alert:
        return Translator::Tr(QStringLiteral("Alert"));
    default:
        return Translator::Tr(QStringLiteral("Information"));
    }
}

// Every button looks like the last of a joined group.
void nameButtons(QMessageBox *box)
{
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons)
        button->setAccessibleName(QStringLiteral("last"));
}

void applyStyleSheet(QWidget *box)
{
    if (const usefulFunctions *useful = usefulFunctions::s_pInstance)
        box->setStyleSheet(useful->StyleSheet());
}
} // namespace

void MainWindow::msgBox(const QString &title, const QString &text, Enums::MessageType type,
                        QWidget *parent)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   msgBox ") + text);
    // Held weakly: the parent may go away while the box runs its own event loop.
    if (type == Enums::MT_Error)
        ++m_errorsShown;
    QPointer<QMessageBox> box = new QMessageBox(parent ? parent : this);
    box->setWindowTitle(title);
    box->setText(text);
    switch (type) {
    case Enums::MT_Error:
        box->setIcon(QMessageBox::Critical);
        break;
    case Enums::MT_Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case Enums::MT_Alert: {
        const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        box->setIconPixmap(QIcon(AlertIcon).pixmap(side, side));
        break;
    }
    default:
        box->setIcon(QMessageBox::Information);
        break;
    }
    box->setStandardButtons(QMessageBox::Ok);
    nameButtons(box);
    applyStyleSheet(box);
    box->exec();
    delete box;
}

void MainWindow::openError(const QString &text)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   msgBox ") + text);
    auto *box = new QMessageBox(QMessageBox::Critical, titleFor(Enums::MT_Error), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    nameButtons(box);
    applyStyleSheet(box);
    box->open();
}

void MainWindow::msgBox(const QString &text, Enums::MessageType type, QWidget *parent)
{
    msgBox(titleFor(type), text, type, parent);
}

void MainWindow::Error(const QString &text, QWidget *parent)
{
    msgBox(text, Enums::MT_Error, parent);
}

void MainWindow::Error(const QString &title, const QString &text, QWidget *parent)
{
    msgBox(title, text, Enums::MT_Error, parent);
}

void MainWindow::Warning(const QString &text)
{
    msgBox(text, Enums::MT_Warning, this);
}

int MainWindow::Question(const QString &title, const QString &text, const QString &yesText,
                         const QString &noText, bool yesDefault, QWidget *parent)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   question ") + text);
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent ? parent : this);
    box->button(QMessageBox::Yes)->setText(yesText);
    box->button(QMessageBox::No)->setText(noText);
    nameButtons(box);
    applyStyleSheet(box);
    box->setDefaultButton(yesDefault ? QMessageBox::Yes : QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    const int answer = box->exec();
    if (!box)
        return QMessageBox::No;
    delete box;
    return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

int MainWindow::Question(const QString &title, const QString &text, bool yesDefault)
{
    return Question(title, text, Translator::Tr(QStringLiteral("Yes")),
                    Translator::Tr(QStringLiteral("No")), yesDefault, this);
}

int MainWindow::msgMulti(const QString &title, const QString &text, QMessageBox::Icon icon,
                         const QStringList &buttons, QWidget *parent)
{
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(icon);
    // Action buttons only: with two or more the box has no escape button, so neither Escape
    // nor the title bar's close button ends it; a single button is also the escape button.
    for (const QString &label : buttons)
        box->addButton(label, QMessageBox::ActionRole);
    nameButtons(box);
    box->exec();
    if (!box)
        return -1;
    const QAbstractButton *clicked = box->clickedButton();
    const int index = clicked ? buttons.indexOf(clicked->text()) : -1;
    delete box;
    return index;
}

void MainWindow::LongMsgBox(const QString &title, const QString &text, bool html, QWidget *parent)
{
    QPointer<longMessageBox> box = new longMessageBox(title, text, html, parent ? parent : this);
    box->exec();
    delete box;
}

void MainWindow::openChoice(const QString &title, const QString &text, QMessageBox::Icon icon,
                            const QStringList &buttons, std::function<void(int)> done)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   msgMulti ") + text);
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(icon);
    for (const QString &label : buttons)
        box->addButton(label, QMessageBox::ActionRole);
    nameButtons(box);
    applyStyleSheet(box);
    connect(box, &QMessageBox::finished, this, [box, buttons, done](int) {
        const QAbstractButton *clicked = box->clickedButton();
        done(clicked ? buttons.indexOf(clicked->text()) : -1);
    });
    box->open();
}

void MainWindow::openPlainBox(const QString &title, const QString &text)
{
    if (settings->log && logger::instance())
        logger::instance()->Write(QStringLiteral("   msgBox ") + text);
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(title);
    // A reason from the relay or the server is shown as it is, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIconPixmap(QIcon(AlertIcon).pixmap(32, 32));
    box->addButton(QMessageBox::Ok);
    nameButtons(box);
    applyStyleSheet(box);
    box->open();
}
