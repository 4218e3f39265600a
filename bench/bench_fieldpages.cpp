// Times the object editor's field panel on an object of 300 fields of all twenty types:
// opening it, selecting every field in turn (each selection builds that field's page) and
// writing the object as the structure keeps it. Against two baselines in the same run: a plain
// QListWidget of 300 items selected in turn, and the same pages with the application style
// sheet set once on the panel instead of a copy on every page.
#include "app/style.h"
#include "designer/propfield.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>

#include <cstdio>
#include <memory>

namespace {
constexpr int FieldCount = 300;

const QList<Enums::FieldType> Types{
    Enums::FT_String,      Enums::FT_Number,      Enums::FT_Date,      Enums::FT_Text,
    Enums::FT_Time,        Enums::FT_Switch,      Enums::FT_Composite, Enums::FT_Object,
    Enums::FT_Label,       Enums::FT_Combination, Enums::FT_File,      Enums::FT_Paint,
    Enums::FT_Calculation, Enums::FT_Period,      Enums::FT_FieldLink, Enums::FT_SMS,
    Enums::FT_Executable,  Enums::FT_Hint,        Enums::FT_Condition, Enums::FT_Group};

std::unique_ptr<omObject> bigObject()
{
    auto object = std::make_unique<omObject>(1, QStringLiteral("Big"), 1);
    for (int i = 0; i < FieldCount; ++i) {
        const Enums::FieldType type = Types.at(i % Types.size());
        object->AppendField(omField::createField(type, i + 1, QStringLiteral("F%1").arg(i + 1)));
    }
    return object;
}

struct timing
{
    double open = 0;
    double select = 0;
    double save = 0;
};

// Sheet on the panel: the pages get none of their own, the panel's applies to them.
timing runPanel(omObject *object, const QString &sheet, bool sheetOnPanel)
{
    usefulFunctions::s_pInstance->SetStyleSheet(sheetOnPanel ? QString() : sheet);
    timing t;
    QElapsedTimer clock;
    clock.start();
    auto panel = std::make_unique<propField>(nullptr, nullptr, object);
    if (sheetOnPanel)
        panel->setStyleSheet(sheet);
    panel->resize(600, 700);
    panel->SetObject(object);
    panel->show();
    QApplication::processEvents();
    t.open = clock.nsecsElapsed() / 1e6;
    clock.restart();
    for (omField *field : object->fields) {
        panel->LoadField(field);
        QApplication::processEvents();
    }
    t.select = clock.nsecsElapsed() / 1e6;
    clock.restart();
    QJsonArray fields;
    for (omField *field : object->fields)
        fields << field->ToJsonObject();
    const QByteArray saved = QJsonDocument(fields).toJson(QJsonDocument::Compact);
    t.save = clock.nsecsElapsed() / 1e6 + (saved.isEmpty() ? 1 : 0);
    return t;
}

timing runList(const QString &sheet)
{
    timing t;
    QElapsedTimer clock;
    clock.start();
    QListWidget list;
    list.setStyleSheet(sheet);
    for (int i = 0; i < FieldCount; ++i)
        list.addItem(QStringLiteral("F%1").arg(i + 1));
    list.resize(600, 700);
    list.show();
    QApplication::processEvents();
    t.open = clock.nsecsElapsed() / 1e6;
    clock.restart();
    for (int i = 0; i < FieldCount; ++i) {
        list.setCurrentRow(i);
        QApplication::processEvents();
    }
    t.select = clock.nsecsElapsed() / 1e6;
    return t;
}

void print(const char *name, const timing &t)
{
    std::printf("%-34s open %8.1f ms  select all %9.1f ms (%6.2f ms each)  save %6.1f ms\n", name,
                t.open, t.select, t.select / FieldCount, t.save);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    usefulFunctions useful;
    const QString sheet =
        Style::GlobalStyle(app.font().family(), 10, QStringLiteral("#4f6f8f"), 16, 1,
                           QStringLiteral("#e0e8f0"), QStringLiteral("#f0f4f8"));
    std::unique_ptr<omObject> object = bigObject();
    std::printf("%d fields of %d types, style sheet of %d characters\n", FieldCount,
                int(Types.size()), int(sheet.size()));
    print("baseline: QListWidget", runList(sheet));
    print("pages, sheet copied to each page", runPanel(object.get(), sheet, false));
    print("pages, sheet set once on the panel", runPanel(object.get(), sheet, true));
    return 0;
}
