// The field property panel: the page it shows per field type, the common properties it
// stores, and how it keeps the prefixed names of an object's fields unique.
#include "designer/propfield.h"
#include "formulas/usefulfunctions.h"
#include "model/omfield.h"
#include "model/omobject.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
bool pink(const QWidget *edit)
{
    return edit->styleSheet().contains("255, 170, 170");
}

// A, B and xC (prefix x).
std::unique_ptr<omObject> threeFields()
{
    auto object = std::make_unique<omObject>(1, "Clients", 4);
    object->AppendField(omField::createField(Enums::FT_String, 1, "A"));
    object->AppendField(omField::createField(Enums::FT_String, 2, "B"));
    omField *c = omField::createField(Enums::FT_Composite, 3, "C");
    c->prefix = "x";
    object->AppendField(c);
    return object;
}
} // namespace

class tst_PropField : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagePerType();
    void nameEdits_data();
    void nameEdits();
    void prefixEdits();
    void uniqueName_data();
    void uniqueName();
    void commonProperties();

private:
    std::unique_ptr<usefulFunctions> m_useful;
};

void tst_PropField::initTestCase()
{
    m_useful = std::make_unique<usefulFunctions>();
}

void tst_PropField::pagePerType()
{
    auto object = threeFields();
    propField panel(nullptr, nullptr, object.get());
    panel.SetObject(object.get());
    panel.LoadField(object->fields.at(0));
    QCOMPARE(panel.findChild<QLineEdit *>("editStringName")->text(), QStringLiteral("A"));
    panel.LoadField(object->fields.at(2));
    QCOMPARE(panel.findChild<QLineEdit *>("editStringName"), nullptr);
    QCOMPARE(panel.findChild<QLineEdit *>("editCompositeName")->text(), QStringLiteral("C"));
    QCOMPARE(panel.existingNames, (QStringList{"A", "B", "xC"}));
    omField unknown(9, "Odd");
    panel.LoadField(&unknown);
    QCOMPARE(panel.findChild<QLineEdit *>("editCompositeName"), nullptr);
    QCOMPARE(panel.editedField, &unknown);
}

void tst_PropField::nameEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("signal");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("existing");
    QTest::newRow("same name again")
        << "  A " << QStringList() << "A" << QStringList{"A", "B", "xC"};
    QTest::newRow("taken") << "B" << QStringList{"A", "B"} << "A" << QStringList{"A", "B", "xC"};
    QTest::newRow("cleared") << " " << QStringList{"A", ""} << "" << QStringList{"", "B", "xC"};
    QTest::newRow("free, blanks simplified") << " New   name " << QStringList{"A", "New name"}
                                             << "New name" << QStringList{"New name", "B", "xC"};
    // Another field's prefix makes C free without one.
    QTest::newRow("name of a prefixed field")
        << "C" << QStringList{"A", "C"} << "C" << QStringList{"C", "B", "xC"};
}

void tst_PropField::nameEdits()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, signal);
    QFETCH(QString, stored);
    QFETCH(QStringList, existing);
    auto object = threeFields();
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.at(0));
    QSignalSpy edited(&panel, &propField::NameEdited);
    panel.fieldNameEdited(typed);
    QCOMPARE(edited.size(), signal.isEmpty() ? 0 : 1);
    if (!signal.isEmpty())
        QCOMPARE(edited.first(), (QList<QVariant>{1, signal.at(0), signal.at(1)}));
    QCOMPARE(object->fields.at(0)->name, stored);
    QCOMPARE(panel.existingNames, existing);
}

void tst_PropField::prefixEdits()
{
    auto object = threeFields();
    omField *c = object->fields.at(2);
    c->name = "A";
    propField panel(nullptr, nullptr, object.get());
    panel.LoadField(object->fields.at(0));
    auto *name = panel.findChild<QLineEdit *>("editStringName");
    QSignalSpy edited(&panel, &propField::NameEdited);

    // xA is taken: the name turns pink, nothing is stored.
    panel.prefixEdited(name, "x");
    QVERIFY(pink(name));
    QCOMPARE(edited.size(), 0);
    QCOMPARE(object->fields.at(0)->prefix, QString());

    // Tested without the blanks, stored as typed; the name is the edit's text.
    name->setText(" A ");
    panel.prefixEdited(name, " y ");
    QVERIFY(!pink(name));
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first(), (QList<QVariant>{1, "A", "yA"}));
    QCOMPARE(object->fields.at(0)->prefix, QStringLiteral(" y "));
    QCOMPARE(object->fields.at(0)->name, QStringLiteral("A"));
    QCOMPARE(panel.existingNames, (QStringList{"yA", "B", "xA"}));
}

void tst_PropField::uniqueName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("unique");
    QTest::newRow("no fields") << QStringList() << "Field";
    QTest::newRow("two taken") << QStringList{"Field", "Field 1"} << "Field 2";
    QTest::newRow("others taken") << QStringList{"Number", "String"} << "Field";
    QTest::newRow("prefix ignored") << QStringList{"x|Field"} << "Field 1";
    QTest::newRow("case-sensitive") << QStringList{"field"} << "Field";
}

void tst_PropField::uniqueName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, unique);
    omObject object(1, "Clients", names.size() + 1);
    int id = 0;
    for (const QString &name : names) {
        const QStringList parts = name.split('|');
        omField *field = omField::createField(Enums::FT_String, ++id, parts.last());
        if (parts.size() == 2)
            field->prefix = parts.first();
        object.AppendField(field);
    }
    propField panel(nullptr, nullptr, &object);
    QCOMPARE(panel.GetUniqueName("Field"), unique);
}

void tst_PropField::commonProperties()
{
    auto object = threeFields();
    propField panel(nullptr, nullptr, object.get());
    omField *field = object->fields.at(1);
    field->filter = 2;
    panel.LoadField(field);
    const QList<QPair<const char *, int>> filters{
        {"fieldSetFilterOnTab", 3}, {"fieldSetFilterBelow", 1}, {"fieldSetNoFilter", 0}};
    for (const auto &step : filters) {
        QVERIFY(QMetaObject::invokeMethod(&panel, step.first));
        QCOMPARE(field->filter, step.second);
    }
    panel.fieldSetDisplayHidden();
    QCOMPARE(field->display, 3);
    panel.fieldSetTab7();
    QCOMPARE(field->tab, 7);
    panel.fieldSetSameLine();
    QVERIFY(field->sameLine);
    // The page's tooltip edit reaches the field through the panel.
    QTest::keyClicks(panel.findChild<QLineEdit *>("editStringTooltip"), "Hint");
    QCOMPARE(field->tooltip, QStringLiteral("Hint"));
}

QTEST_MAIN(tst_PropField)
#include "tst_propfield.moc"
