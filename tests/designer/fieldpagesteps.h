#pragma once

#include "designer/propfield.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <memory>

// What the field property page tests do to a page as the user does, and read back.
namespace fieldPageSteps {
// One field of the type, with a second field and a Group field 7 beside it; the object has
// three detail tabs.
inline std::unique_ptr<omObject> objectWith(Enums::FieldType type)
{
    auto object = std::make_unique<omObject>(1, "Clients", 8);
    object->AppendField(omField::createField(type, 1, "Field"));
    object->AppendField(omField::createField(Enums::FT_String, 2, "Other"));
    object->AppendField(omField::createField(Enums::FT_Group, 7, "Box"));
    object->detailTabs = QStringLiteral("Main, Files,, Notes");
    return object;
}

// Double-clicks the object editor's toolbox entry of the type, as the user adds a field.
inline void addFromToolbox(QDialog *dialog, int type)
{
    auto *tools = dialog->findChild<QListWidget *>(QStringLiteral("listToolbox"));
    QVERIFY(tools);
    for (int i = 0; i < tools->count(); ++i) {
        if (tools->item(i)->data(Qt::UserRole).toInt() != type)
            continue;
        const QPoint at = tools->visualItemRect(tools->item(i)).center();
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tools->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    QFAIL("no toolbox entry");
}

// The field as the structure file keeps it, read back into a new field.
inline QJsonObject reread(omField *field)
{
    const QJsonObject json = field->ToJsonObject();
    std::unique_ptr<omField> copy(omField::createField(field->type, field->id, field->name));
    copy->LoadCommon(json);
    copy->LoadJson(json);
    return copy->ToJsonObject();
}

// A page's values, list or initial-text editor: it has no name of its own.
inline QPlainTextEdit *plainEditor(QWidget *panel)
{
    return panel->findChild<QPlainTextEdit *>();
}

// Does what the user does to the control: "click", type, pick an entry or a time.
inline void act(QWidget *panel, const QString &step)
{
    const QString name = step.section('|', 0, 0);
    const QString action = step.section('|', 1);
    QWidget *control = name == "editor" ? plainEditor(panel) : panel->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QVERIFY2(control->isEnabled(), qPrintable(name));
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        button->click();
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        QVERIFY(box->findText(action) >= 0);
        box->setCurrentIndex(box->findText(action));
    } else if (auto *time = qobject_cast<QTimeEdit *>(control)) {
        time->setTime(QTime::fromString(action, "H:mm"));
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->selectAll();
        QTest::keyClicks(spin, action);
    } else if (auto *editor = qobject_cast<QPlainTextEdit *>(control)) {
        editor->clear();
        editor->insertPlainText(action);
    } else if (action.isEmpty()) {
        // Emptied as the user does, so that the edit reports it.
        qobject_cast<QLineEdit *>(control)->selectAll();
        QTest::keyClick(control, Qt::Key_Backspace);
    } else {
        qobject_cast<QLineEdit *>(control)->clear();
        QTest::keyClicks(control, action);
    }
}

// What the control shows: its text, entry, time or "checked".
inline QString shown(QWidget *panel, const QString &name)
{
    QWidget *control = panel->findChild<QWidget *>(name);
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->isChecked() ? "checked" : "unchecked";
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *time = qobject_cast<QTimeEdit *>(control))
        return time->time().toString("H:mm");
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->text();
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (auto *editor = qobject_cast<QPlainTextEdit *>(control))
        return editor->toPlainText();
    return QStringLiteral("?");
}

// The texts of the menu's visible entries, a sub-menu by its title.
inline QStringList visibleTexts(const QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

// The first key of the expected JSON that the stored object does not hold as expected (a
// null expected value: the key must be left out), empty when all match.
inline QString mismatch(const QJsonObject &stored, const QString &expected)
{
    const QJsonObject want = QJsonDocument::fromJson(expected.toUtf8()).object();
    for (auto it = want.begin(); it != want.end(); ++it) {
        const bool good =
            it.value().isNull() ? !stored.contains(it.key()) : stored.value(it.key()) == it.value();
        if (!good)
            return it.key() + "=" +
                   QJsonDocument(QJsonObject{{"v", stored.value(it.key())}})
                       .toJson(QJsonDocument::Compact);
    }
    return want.isEmpty() ? QStringLiteral("no expectation") : QString();
}

// Loads the first field of objectWith(type) into a real panel, does the steps and compares
// the reread field with the expected JSON.
inline void checkWrites(int type, const QStringList &steps, const QString &expected)
{
    auto object = objectWith(Enums::FieldType(type));
    omField *field = object->fields.first();
    propField panel(nullptr, nullptr, object.get());
    panel.SetObject(object.get());
    panel.LoadField(field);
    for (const QString &step : steps) {
        act(&panel, step);
        if (QTest::currentTestFailed())
            return;
    }
    const QString wrong = mismatch(reread(field), expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Loads the stored field into a real panel: nothing of it changes, and the controls show
// what the "control|text" entries say.
inline void checkLoad(const QString &json, const QStringList &shows)
{
    const QJsonObject stored = QJsonDocument::fromJson(json.toUtf8()).object();
    QVERIFY(!stored.isEmpty());
    auto object = objectWith(Enums::FieldType(stored.value("t").toInt()));
    omField *field = object->fields.first();
    field->LoadCommon(stored);
    field->LoadJson(stored);
    const QByteArray before = QJsonDocument(field->ToJsonObject()).toJson();
    propField panel(nullptr, nullptr, object.get());
    panel.SetObject(object.get());
    panel.LoadField(field);
    QCOMPARE(QJsonDocument(field->ToJsonObject()).toJson(), before);
    for (const QString &show : shows)
        QCOMPARE(show.section('|', 0, 0) + "|" + shown(&panel, show.section('|', 0, 0)), show);
}
} // namespace fieldPageSteps
