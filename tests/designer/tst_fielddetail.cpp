// The captions and values of the designer's field pane, one row per field type and case.
#include "core/translator.h"
#include "designer/fielddetail.h"
#include "engine/projectstructure.h"
#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omcompositefield.h"
#include "model/omconditionfield.h"
#include "model/omdatefield.h"
#include "model/omexecfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omgroupfield.h"
#include "model/omhintfield.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omsmsfield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {
// Object 1 "Clients" (fields 1 "Name", 2 "Group") and object 2 "oOrders" whose fields the
// tested field joins; the tested field gets id 50.
class twoObjects : public projectStructure
{
public:
    twoObjects()
    {
        clients.prefix = "c";
        clients.detailTabs = "Main,Extra";
        clients.AppendField(omField::createField(Enums::FT_String, 1, "Name"));
        clients.AppendField(omField::createField(Enums::FT_Group, 2, "Box"));
        orders.prefix = "o";
        auto *back =
            static_cast<omObjLinkField *>(omField::createField(Enums::FT_Object, 1, "Client"));
        back->objectId = 1;
        orders.AppendField(back);
        orders.AppendField(omField::createField(Enums::FT_Number, 2, "Sum"));
    }
    QList<omObject *> Objects() const override
    {
        return {const_cast<omObject *>(&clients), const_cast<omObject *>(&orders)};
    }
    omObject clients{1, "Clients", 10};
    omObject orders{2, "Orders", 10};
};

template <typename T> T *make(Enums::FieldType type, const QString &name = "F")
{
    return static_cast<T *>(omField::createField(type, 50, name));
}

using maker = std::function<omField *()>;

// A row as text: "caption=value" for a line, "caption~value" for a text, "caption>value@id"
// for a jump, "[caption]" over both columns, "caption:" alone; a style follows in braces.
QString show(const detailRow &row)
{
    QString text;
    switch (row.kind) {
    case detailRow::Line:
        text = row.caption + "=" + row.value;
        break;
    case detailRow::Text:
        text = row.caption + "~" + row.value;
        break;
    case detailRow::Jump:
        text = row.caption + ">" + row.value + "@" + QString::number(row.target);
        break;
    case detailRow::Heading:
        text = "[" + row.caption + "]";
        break;
    case detailRow::Caption:
        text = row.caption + ":";
        break;
    }
    if (!row.styleSheet.isEmpty())
        text += " {" + row.styleSheet + "}";
    return text;
}

const QStringList Head{"Name=F", "Display=list and tab", "Tab=Main"};
// Fields that start on the detail tab only.
const QStringList TabHead{"Name=F", "Display=tab", "Tab=Main"};
} // namespace

Q_DECLARE_METATYPE(maker)

class tst_FieldDetail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void tabTitle_data();
    void tabTitle();

private:
    std::unique_ptr<Translator> m_translator;
};

void tst_FieldDetail::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
}

void tst_FieldDetail::rows_data()
{
    QTest::addColumn<maker>("field");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("spacer");

    QTest::newRow("string, nothing optional")
        << maker([] { return make<omStringField>(Enums::FT_String); })
        << Head + QStringList{"Subtype=String", "Initial value=", "Unique=no", "Autofit=no",
                              "In filter=no"}
        << true;
    QTest::newRow("string, every option, grouped, same line") << maker([] {
        auto *f = make<omStringField>(Enums::FT_String);
        f->prefix = "p";
        f->display = 2;
        f->tab = 3;
        f->sameLine = true;
        f->subtype = Enums::ST_Email;
        f->initialValue = "a@b";
        f->mask = "000";
        f->regex = "\\d+";
        f->unique = true;
        f->autofit = true;
        f->columnWidth = 80;
        f->copyFrom = "[Name]";
        f->filter = 7;
        f->group = 2;
        return f;
    }) << QStringList{"Name=pF",       "Display=tab",       "Tab=3",           "New line=no",
                      "Subtype=Email", "Initial value=a@b", "Mask=000",        "Regex=\\d+",
                      "Unique=yes",    "Autofit=apply",     "Column width=80", "Copy of=[Name]",
                      "In filter=?",   "Group=Box"} << true;
    QTest::newRow("password string masks its initial value")
        << maker([] {
               auto *f = make<omStringField>(Enums::FT_String);
               f->subtype = Enums::ST_Password;
               f->initialValue = "secret";
               return f;
           })
        << Head + QStringList{"Subtype=Password", "Initial value=" + fieldDetail::Masked("x"),
                              "Unique=no", "Autofit=no", "In filter=no"}
        << true;
    QTest::newRow("number with a value") << maker([] {
        auto *f = make<omNumberField>(Enums::FT_Number);
        f->decimals = 2;
        f->initialValue = 5;
        f->suffix = "kg";
        return f;
    }) << Head + QStringList{"Initial=5.00", "Decimals=2", "Suffix=kg"}
                                         << true;
    QTest::newRow("number max+1 depends") << maker([] {
        auto *f = make<omNumberField>(Enums::FT_Number);
        f->initialType = Enums::NI_MaxPlusOne;
        f->maxDependency = 1;
        f->copyFrom = "[Name]";
        return f;
    }) << Head + QStringList{"Initial=max+1", "Depends=Name", "Decimals=0", "Copy of=[Name]"}
                                          << true;
    QTest::newRow("number max+1 on a gone field") << maker([] {
        auto *f = make<omNumberField>(Enums::FT_Number);
        f->initialType = Enums::NI_MaxPlusOne;
        f->maxDependency = 9;
        return f;
    }) << Head + QStringList{"Initial=max+1", "Depends=", "Decimals=0"}
                                                  << true;
    QTest::newRow("date") << maker([] {
        auto *f = make<omDateField>(Enums::FT_Date);
        f->view = 1;
        f->filter = 1;
        return f;
    }) << Head + QStringList{"View=string", "In filter=below"}
                          << true;
    QTest::newRow("text") << maker([] {
        auto *f = make<omTextField>(Enums::FT_Text);
        f->initialValue = "long\ntext";
        return f;
    }) << Head + QStringList{"Initial value~long\ntext", "Line count=(0 - auto)", "In filter=no"}
                          << false;
    QTest::newRow("time interval")
        << maker([] {
               auto *f = make<omTimeField>(Enums::FT_Time);
               f->view = Enums2::TimeV_Interval;
               f->interval = 15;
               f->initialValue = "09:00";
               return f;
           })
        << Head + QStringList{"View=interval", "Min time=00:00", "Max time=23:59", "Initial=09:00",
                              "Interval=15 minutes"}
        << true;
    QTest::newRow("time list") << maker([] {
        auto *f = make<omTimeField>(Enums::FT_Time);
        f->view = Enums2::TimeV_List;
        f->list = QStringList{"08:00", "12:30"};
        return f;
    }) << Head + QStringList{"View=list", "Min time=00:00", "Max time=23:59", "List~08:00, 12:30"}
                               << false;
    QTest::newRow("switch with parameters") << maker([] {
        auto *f = make<omRadioField>(Enums::FT_Switch);
        f->variants = QStringList{"a", "b"};
        f->style = Enums2::RS_Images;
        f->filter = 3;
        f->filterInitialValue = "b";
        f->paramIn = "x";
        return f;
    }) << Head + QStringList{"Values~a, b", "Display=row",  "Style=images", "In filter=on tab",
                             "Initial=b",   "[Parameters]", "Received=x"}
                                            << false;
    QTest::newRow("composite") << maker([] {
        auto *f = make<omCompositeField>(Enums::FT_Composite);
        f->formula = "[Name]";
        return f;
    }) << Head + QStringList{"In filter=no", "Formula~[Name]"}
                               << false;
    QTest::newRow("object link with backlink and filter") << maker([] {
        auto *f = make<omObjLinkField>(Enums::FT_Object);
        f->objectId = 2;
        f->backLinkFid = 1;
        f->filter = 1;
        f->filterInitialValue = "7";
        f->paramOut = "y";
        return f;
    }) << Head + QStringList{"Source>oOrders@2", "Initial value=", "Backlink=Client",
                             "In filter=below",  "Initial=7",      "[Parameters]",
                             "Passed=y"} << true;
    QTest::newRow("object link to a gone object")
        << maker([] {
               auto *f = make<omObjLinkField>(Enums::FT_Object);
               f->objectId = 9;
               f->backLinkFid = 1;
               f->filterInitialValue = "7";
               return f;
           })
        << Head + QStringList{"Source>(unknown)@9", "Initial value=", "Backlink=(unknown)",
                              "In filter=no"}
        << true;
    QTest::newRow("object link without object")
        << maker([] { return make<omObjLinkField>(Enums::FT_Object); })
        << Head + QStringList{"Source>(unknown)@-1", "Initial value=", "In filter=no"} << true;
    QTest::newRow("label red") << maker([] {
        auto *f = make<omLabelField>(Enums::FT_Label);
        f->color = "red";
        return f;
    }) << TabHead + QStringList{"Color=red {QLineEdit{background: #ff0000; }}"}
                               << true;
    QTest::newRow("label no colour") << maker([] {
        auto *f = make<omLabelField>(Enums::FT_Label);
        f->color = "nocolour";
        return f;
    }) << TabHead + QStringList{"Color=nocolour"}
                                     << true;
    QTest::newRow("combination filtered") << maker([] {
        auto *f = make<omCombiField>(Enums::FT_Combination);
        f->variants = QStringList{"x"};
        f->filter = 1;
        f->filterLogic = false;
        return f;
    }) << Head + QStringList{"Values~x", "In filter=below", "Condition=logical OR"}
                                          << false;
    QTest::newRow("combination unfiltered")
        << maker([] { return make<omCombiField>(Enums::FT_Combination); })
        << Head + QStringList{"Values~", "In filter=no"} << false;
    QTest::newRow("file") << maker([] { return make<omField>(Enums::FT_File); })
                          << Head + QStringList{"In filter=no"} << true;
    QTest::newRow("paint on the same line")
        << maker([] {
               auto *f = make<omPaintField>(Enums::FT_Paint);
               f->sameLine = true;
               f->color = "#00ff00";
               f->conditions = "[Name]=1";
               return f;
           })
        << QStringList{"Name=F", "New line=no", "Color=#00ff00 {QLineEdit{background: #00ff00; }}",
                       "Condition~[Name]=1"}
        << false;
    QTest::newRow("calculation") << maker([] {
        auto *f = make<omCalcField>(Enums::FT_Calculation);
        f->decimals = 1;
        f->formula = "1+1";
        f->showCalculation = true;
        f->resultType = 9;
        return f;
    }) << Head + QStringList{"Decimals=1", "Formula~1+1", "Calculation=show", "Result=(unknown)"}
                                 << false;
    QTest::newRow("period") << maker([] {
        auto *f = make<omPeriodField>(Enums::FT_Period);
        f->firstDate = "~today";
        f->secondDate = "1";
        f->negativeText = "late";
        return f;
    })
                            << Head + QStringList{"Date 1=~today", "Date 2=Name",
                                                  "Format=Years months days", "Value -=late"}
                            << true;
    QTest::newRow("link to field") << maker([] {
        auto *f = make<omFieldLinkField>(Enums::FT_FieldLink);
        f->linkFid = 60;
        f->linkedFid = 2;
        return f;
    }) << Head + QStringList{"Source=Link.Sum"}
                                   << true;
    QTest::newRow("link to a gone field") << maker([] {
        auto *f = make<omFieldLinkField>(Enums::FT_FieldLink);
        f->linkFid = 60;
        f->linkedFid = -1;
        return f;
    }) << Head + QStringList{"Source=(unknown)"}
                                          << true;
    QTest::newRow("sms") << maker([] {
        auto *f = make<omSMSField>(Enums::FT_SMS);
        f->phoneSource = "[Name]";
        f->textFid = 1;
        f->resultFid = 8;
        return f;
    }) << TabHead + QStringList{"Phone=[Name]", "Gateway=", "Text=Name", "Result=(unknown)"}
                         << true;
    QTest::newRow("executable") << maker([] {
        auto *f = make<omExecField>(Enums::FT_Executable);
        f->lineCount = 3;
        f->mode = 2;
        return f;
    }) << TabHead + QStringList{"Console=show", "Line count=3", "Execution=previous failed"}
                                << true;
    QTest::newRow("hint") << maker([] {
        auto *f = make<omHintField>(Enums::FT_Hint);
        f->formula = "hi";
        return f;
    }) << QStringList{"Name=F", "Formula~hi"}
                          << false;
    QTest::newRow("condition assigns") << maker([] {
        auto *f = make<omConditionField>(Enums::FT_Condition);
        f->condition = "[Name]=1";
        f->assignTo = "[Name]";
        f->assignValue = "2";
        return f;
    }) << QStringList{"Name=F",
                      "Active=yes",
                      "Condition~[Name]=1",
                      "Execution=Assign value to field",
                      "Field=[Name]",
                      "Value=2"} << false;
    QTest::newRow("condition blocks")
        << maker([] {
               auto *f = make<omConditionField>(Enums::FT_Condition);
               f->active = false;
               f->execution = Enums2::CE_Block;
               f->message = "no";
               return f;
           })
        << QStringList{"Name=F", "Active=no", "Condition~", "Execution=Block saving of the record",
                       "Message~no"}
        << false;
    QTest::newRow("group") << maker([] {
        auto *f = make<omGroupField>(Enums::FT_Group);
        f->color = "blue";
        return f;
    }) << QStringList{"Name=F",
                      "Background=blue {QLineEdit{color: black; background-color: #0000ff; }}",
                      "Condition:",
                      "background~",
                      "blocking~",
                      "hiding~"}
                           << false;
}

void tst_FieldDetail::rows()
{
    QFETCH(maker, field);
    QFETCH(QStringList, expected);
    QFETCH(bool, spacer);
    twoObjects structure;
    omField *made = field();
    structure.clients.AppendField(made);
    // A link field of the object for "link to field" rows.
    auto *link = static_cast<omObjLinkField *>(omField::createField(Enums::FT_Object, 60, "Link"));
    link->objectId = 2;
    structure.clients.AppendField(link);

    QStringList shown;
    const QList<detailRow> rows = fieldDetail::Rows(made, &structure.clients, structure);
    for (const detailRow &row : rows)
        shown << show(row);
    QCOMPARE(shown, expected);
    QCOMPARE(fieldDetail::NeedsSpacer(made), spacer);
}

void tst_FieldDetail::tabTitle_data()
{
    QTest::addColumn<QString>("titles");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first title") << "One,Two" << 1 << "One";
    QTest::newRow("beyond the titles") << "One,Two" << 3 << "3";
    QTest::newRow("empty parts dropped, trimmed") << " One,,  Two " << 2 << "Two";
    QTest::newRow("below one") << "One" << 0 << "0";
    QTest::newRow("no titles") << "" << 1 << "1";
}

void tst_FieldDetail::tabTitle()
{
    QFETCH(QString, titles);
    QFETCH(int, tab);
    QFETCH(QString, expected);
    omObject object(1, "O", 1);
    object.detailTabs = titles;
    QCOMPARE(fieldDetail::TabTitle(&object, tab), expected);
}

QTEST_GUILESS_MAIN(tst_FieldDetail)
#include "tst_fielddetail.moc"
