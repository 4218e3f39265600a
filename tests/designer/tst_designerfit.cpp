// What the designer shows in the real main window at its first size on a 1366 x 768 screen,
// in every interface language: a window that keeps that size, whole tab titles, readable
// values beside the field lists, a menu arrow clear of its button's text, go-to buttons with
// their picture and relation buttons that show which one is chosen.
// With TIRN_SHOTS naming a folder, `pictures` saves the windows there to be looked at.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "app/windowgeometry.h"
#include "buttonfaces.h"
#include "core/translator.h"
#include "designer/sdiobjects.h"
#include "designerwindow.h"
#include "model/omcalcfield.h"
#include "model/omformbal.h"
#include "model/omformhtml.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omformres.h"
#include "model/omformresfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "pagehelpers.h"
#include "projectfixture.h"
#include "projects/sdipromo.h"
#include "projectwindow.h"
#include "windowtesthome.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSharedPointer>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace projectFixture;
using namespace pageHelpers;

namespace {
const QString Project = QStringLiteral("Fit");
const QRect Screen(0, 0, 1366, 768);
// What a value's box takes beside its text: frame, padding and the line edit's own margins.
const int ValueChrome = 12;

template <typename T> QJsonArray jsonArray(const QList<T *> &elements)
{
    QJsonArray array;
    for (T *element : elements)
        array.append(element->ToJsonObject());
    return array;
}

omObjLinkField *linkTo(int id, const QString &name, int target)
{
    auto *link = static_cast<omObjLinkField *>(omField::createField(Enums::FT_Object, id, name));
    link->objectId = target;
    return link;
}

// Orders (1: Number, Date, Amount, Customer linking Customers, Total calculated, Notes),
// Stages (2: Name, Order), Lines (3: Text, Order, Sum, Day), Customers (4: Name); the list
// form Orders list (10) with the child tabs Stages and Lines, the result form Orders result
// (11), the balance form Orders balance (12) over Lines and the HTML form Orders page (13):
// eight entries of the navigation pane.
void writeProject()
{
    omObject orders(1, "Orders", 7);
    orders.detailTabs = "Main,Extra";
    orders.AppendField(omField::createField(Enums::FT_String, 1, "Number"));
    orders.AppendField(omField::createField(Enums::FT_Date, 2, "Date"));
    orders.AppendField(omField::createField(Enums::FT_Number, 3, "Amount"));
    orders.AppendField(linkTo(4, "Customer", 4));
    auto *total =
        static_cast<omCalcField *>(omField::createField(Enums::FT_Calculation, 5, "Total"));
    total->formula = "[Amount]*2";
    orders.AppendField(total);
    orders.AppendField(omField::createField(Enums::FT_Text, 6, "Notes"));
    omObject stages(2, "Stages", 3);
    stages.AppendField(omField::createField(Enums::FT_String, 1, "Name"));
    stages.AppendField(linkTo(2, "Order", 1));
    omObject lines(3, "Lines", 5);
    lines.AppendField(omField::createField(Enums::FT_String, 1, "Text"));
    lines.AppendField(linkTo(2, "Order", 1));
    lines.AppendField(omField::createField(Enums::FT_Number, 3, "Sum"));
    lines.AppendField(omField::createField(Enums::FT_Date, 4, "Day"));
    omObject customers(4, "Customers", 2);
    customers.AppendField(omField::createField(Enums::FT_String, 1, "Name"));

    omFormLink list(10, "Orders list", 1);
    list.tabs = {1, 2};
    list.columns << omFormLinkField::createField(Enums::FT_String, 1)
                 << omFormLinkField::createField(Enums::FT_Date, 2)
                 << omFormLinkField::createField(Enums::FT_Number, 3);
    omFormRes result(11, "Orders result", 1);
    result.fields << QSharedPointer<omFormResField>(
        omFormResField::createField(Enums::FT_String, 1));
    omFormBal balance(12, "Orders balance", 1);
    omFormHtml html(13, "Orders page");
    html.source = "<p>Orders</p>";

    QJsonArray forms = jsonArray<omForm>({&list, &result, &balance, &html});
    QJsonObject listJson = forms.at(0).toObject();
    // "ctrl" present: the records may be managed from the tab.
    listJson.insert(
        "CC",
        QJsonArray{QJsonObject{{"n", "Stages"}, {"c_oid", 2}, {"rel", 1}, {"ctrl", 1}, {"goto", 2}},
                   QJsonObject{{"n", "Lines"}, {"c_oid", 3}, {"rel", 2}, {"goto", 3}}});
    forms.replace(0, listJson);
    QJsonObject balanceJson = forms.at(2).toObject();
    balanceJson.insert("BOO", QJsonArray{QJsonObject{{"oid", 3},
                                                     {"col", "#ccffcc"},
                                                     {"lfid", 2},
                                                     {"ofid_d", 4},
                                                     {"ofid_i", 3},
                                                     {"ofid_e", -1},
                                                     {"ofid_ex", QJsonArray()}}});
    forms.replace(2, balanceJson);
    QJsonObject json =
        structure(jsonArray<omObject>({&orders, &stages, &lines, &customers}), forms);
    QJsonObject objects = json.value("OO").toObject();
    objects.insert("seq", "1,2,3,4,10,11,12,13");
    json.insert("OO", objects);
    QVERIFY(writeStructure(Project, json));
    QVERIFY(execute(Project, {"CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 TEXT, "
                              "f3 REAL, f4 INTEGER, f5 REAL, f6 TEXT)",
                              "CREATE TABLE t2 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER)",
                              "CREATE TABLE t3 (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 INTEGER, "
                              "f3 REAL, f4 TEXT)",
                              "CREATE TABLE t4 (f0 INTEGER PRIMARY KEY, f1 TEXT)"}));
}

// Lets the widgets that a click added show and take their places.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

void click(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    settle();
}

void clickText(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    click(list, list->row(found.first()));
}

void clickTab(QTabWidget *tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    settle();
}

// The titles of the strip that do not show whole: behind scroll arrows, shortened, or
// beyond the strip's own widget.
QStringList cutTabs(QTabWidget *tabs)
{
    QStringList cut;
    QTabBar *bar = tabs->tabBar();
    bool arrows = false;
    for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
        arrows = arrows || arrow->isVisible();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect shown = bar->tabRect(i);
        const int title = bar->fontMetrics().horizontalAdvance(bar->tabText(i)) +
                          (bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width());
        if (arrows || !bar->rect().contains(shown) || shown.width() < title ||
            bar->mapTo(tabs, shown.topRight()).x() >= tabs->width())
            cut << tabs->objectName() + ": " + bar->tabText(i);
    }
    return cut;
}

// The captions and values inside the pane that do not show whole across its width.
QStringList cutTexts(QWidget *pane)
{
    QStringList cut;
    const auto across = [pane](QWidget *widget) {
        const QPoint at = widget->mapTo(pane, QPoint(0, 0));
        return at.x() >= 0 && at.x() + widget->width() <= pane->width();
    };
    for (QLineEdit *line : pane->findChildren<QLineEdit *>()) {
        if (!line->isVisibleTo(pane) || line->text().isEmpty())
            continue;
        const int needed = line->fontMetrics().horizontalAdvance(line->text()) + ValueChrome;
        if (line->width() < needed || !across(line))
            cut << QStringLiteral("%1 \"%2\" %3 of %4 px")
                       .arg(line->objectName(), line->text())
                       .arg(line->width())
                       .arg(needed);
    }
    for (QPushButton *button : pane->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(pane) || button->text().isEmpty())
            continue;
        if (button->width() < button->sizeHint().width() || !across(button))
            cut << QStringLiteral("button \"%1\" %2 of %3 px")
                       .arg(button->text())
                       .arg(button->width())
                       .arg(button->sizeHint().width());
    }
    for (QLabel *label : pane->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(pane) || label->text().isEmpty() || label->wordWrap() ||
            !label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        if (label->width() < label->minimumSizeHint().width() || !across(label))
            cut << QStringLiteral("caption \"%1\" %2 of %3 px")
                       .arg(label->text())
                       .arg(label->width())
                       .arg(label->minimumSizeHint().width());
    }
    return cut;
}

// The part of the pane that the user sees across: a scroll area's viewport, else the pane.
QWidget *seen(QWidget *pane)
{
    auto *area = pane->findChild<QScrollArea *>();
    return area && area->isVisibleTo(pane) ? area->viewport() : pane;
}

// What a tool button paints over white, with or without its text and its menu arrow. The
// program's style draws the button's own text, so the text goes for the one drawing and comes
// back at once.
class toolProbe : public QToolButton
{
public:
    static QImage drawn(QToolButton *button, bool text, bool arrow)
    {
        const QString shown = button->text();
        if (!text)
            button->setText(QString());
        QStyleOptionToolButton option;
        (button->*(&toolProbe::initStyleOption))(&option);
        if (!arrow)
            option.features &= ~QStyleOptionToolButton::HasMenu;
        QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        button->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
        button->setText(shown);
        return image;
    }
};

// The smallest rectangle holding every pixel in which the two pictures differ.
QRect differing(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The button's menu arrow where it is not drawn or runs into the text; empty when the arrow
// shows in a room of its own.
QString arrowOverText(QToolButton *button)
{
    const QImage plain = toolProbe::drawn(button, true, false);
    const QRect arrow = differing(toolProbe::drawn(button, true, true), plain);
    const QRect text = differing(plain, toolProbe::drawn(button, false, false));
    if (!arrow.isEmpty() && !text.isEmpty() && !arrow.intersects(text))
        return QString();
    const auto rect = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 \"%2\": menu arrow at %3, text at %4 in %5 px")
        .arg(button->objectName(), button->text(), rect(arrow), rect(text))
        .arg(button->width());
}
} // namespace

class tst_DesignerFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeAtFirstSize_data();
    void wholeAtFirstSize();
    void fieldPanelsWhole_data();
    void fieldPanelsWhole();
    void goToButtonsShowPicture();
    void chosenRelationStandsOut();
    void pictures_data();
    void pictures();

private:
    // The project opened in the interface language, the window at its first size, and the
    // designer shown; null when something does not open.
    std::unique_ptr<MainWindow> open(const QString &lang, sdiObjects **page);
    // Opens a dialog through the button and runs act on it.
    void run(QToolButton *button, const QString &name, const std::function<void(QDialog *)> &act);

    windowTestHome m_home;
    std::unique_ptr<Translator> m_translator;
};

void tst_DesignerFit::initTestCase()
{
    Q_INIT_RESOURCE(tirn);
    QVERIFY(m_home.setUp());
    m_translator = std::make_unique<Translator>(QStringLiteral("en"));
    m_translator->LoadLanguages();
}

void tst_DesignerFit::init()
{
    windowTestHome::clear();
}

void tst_DesignerFit::cleanup()
{
    windowTestHome::closeDatabase();
    m_translator->SetCurrentLanguage(QStringLiteral("en"));
}

std::unique_ptr<MainWindow> tst_DesignerFit::open(const QString &lang, sdiObjects **page)
{
    writeProject();
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), lang);
    auto window = openProjectWindow(Project);
    if (!window)
        return nullptr;
    window->setGeometry(windowGeometry::First(Screen));
    *page = showDesigner(*window);
    if (!*page)
        return nullptr;
    return window;
}

void tst_DesignerFit::run(QToolButton *button, const QString &name,
                          const std::function<void(QDialog *)> &act)
{
    bool ran = false;
    whenModal(name, [&](QDialog *dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        act(dialog);
        ran = true;
    });
    button->click();
    QTRY_VERIFY(ran);
}

void tst_DesignerFit::wholeAtFirstSize_data()
{
    QTest::addColumn<QString>("lang");
    for (const QString &lang : m_translator->Languages())
        QTest::newRow(qPrintable(lang)) << lang;
}

void tst_DesignerFit::wholeAtFirstSize()
{
    QFETCH(QString, lang);
    sdiObjects *page = nullptr;
    auto window = open(lang, &page);
    QVERIFY(window);
    QCOMPARE(Translator::instance()->CurrentLanguage(), lang);
    QStringList cut;
    auto *nav = find<QListWidget>(page, "listObjForm");

    // An object: the buttons over the list, its strip, and the detail of every field beside
    // the field list.
    clickText(nav, "Orders");
    const QString more = arrowOverText(page->btnOFMore);
    if (!more.isEmpty())
        cut << more;
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_ObjFieldsInitials"));
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_Obj"));
    auto *fields = find<QListWidget>(page, "listFields");
    QCOMPARE(fields->count(), 6);
    for (int row = 0; row < fields->count(); ++row) {
        click(fields, row);
        cut << cutTexts(seen(find<QWidget>(page, "tabWidget_ObjField")));
    }

    // A list form: both strips, every column's detail and every child tab's.
    clickText(nav, "Orders list");
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_FormLink"));
    auto *lower = find<QTabWidget>(page, "tabWidget_FormLinkFieldsChildren");
    cut << cutTabs(lower);
    auto *columns = find<QListWidget>(page, "listFormLink_FieldsList");
    for (int row = 0; row < columns->count(); ++row) {
        click(columns, row);
        cut << cutTexts(find<QWidget>(page, "tabWidget_FormLinkField"));
    }
    clickTab(lower, 1);
    auto *children = find<QListWidget>(page, "listFormLink_Children");
    QCOMPARE(children->count(), 2);
    for (int row = 0; row < children->count(); ++row) {
        click(children, row);
        cut << cutTexts(find<QWidget>(page, "tabWidget_FormLinkChild"));
    }

    // The other forms' strips.
    clickText(nav, "Orders result");
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_FormResult"));
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_FormResultData"));
    clickText(nav, "Orders balance");
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_FormBalance"));
    cut << cutTabs(find<QTabWidget>(page, "tabWidget_FormBalanceData"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    // Nothing shown widened the window past its first size.
    QCOMPARE(window->size(), windowGeometry::First(Screen).size());
}

void tst_DesignerFit::fieldPanelsWhole_data()
{
    wholeAtFirstSize_data();
}

void tst_DesignerFit::fieldPanelsWhole()
{
    QFETCH(QString, lang);
    sdiObjects *page = nullptr;
    auto window = open(lang, &page);
    QVERIFY(window);
    clickText(find<QListWidget>(page, "listObjForm"), "Orders");
    QStringList cut;
    run(page->btnOFEdit, "modalObjList", [&](QDialog *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        // Customer links Customers; Total is calculated.
        for (const int row : {3, 4}) {
            click(fields, row);
            auto *area = find<QWidget>(dialog, "tabWidget_Detail")->findChild<QScrollArea *>();
            QVERIFY(area);
            if (area->horizontalScrollBar()->isVisible())
                cut << fields->item(row)->text() + QStringLiteral(": scrolls across");
            for (const QString &each : cutTexts(area->viewport()))
                cut << fields->item(row)->text() + QStringLiteral(": ") + each;
        }
    });
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
}

void tst_DesignerFit::goToButtonsShowPicture()
{
    sdiObjects *page = nullptr;
    auto window = open(QStringLiteral("en"), &page);
    QVERIFY(window);
    auto *nav = find<QListWidget>(page, "listObjForm");
    const QList<QPair<QString, QString>> forms{{"Orders list", "goto_ObjLink"},
                                               {"Orders result", "goto_ObjResult"},
                                               {"Orders balance", "goto_ObjBalance"}};
    for (const auto &form : forms) {
        clickText(nav, form.first);
        auto *button = find<QPushButton>(page, form.second);
        QVERIFY2(button->isVisible(), qPrintable(form.second));
        const QSize size = button->iconSize();
        QVERIFY2(!button->icon().isNull() && !button->icon().pixmap(size).isNull(),
                 qPrintable(form.second));
        QVERIFY2(button->width() >= size.width() && button->height() >= size.height(),
                 qPrintable(form.second));
        // The picture stands out from the button's face.
        QVERIFY2(faceLightness(button) - darkest(button) >= 60, qPrintable(form.second));
    }
}

void tst_DesignerFit::chosenRelationStandsOut()
{
    sdiObjects *page = nullptr;
    auto window = open(QStringLiteral("en"), &page);
    QVERIFY(window);
    clickText(find<QListWidget>(page, "listObjForm"), "Orders list");
    auto *lower = find<QTabWidget>(page, "tabWidget_FormLinkFieldsChildren");
    clickTab(lower, 1);
    auto *children = find<QListWidget>(page, "listFormLink_Children");
    // Stages: subordinated and allowed; Lines: equal and forbidden.
    const QList<QStringList> chosen{{"btnSubordinated", "btnEqual", "btnAllowed", "btnForbidden"},
                                    {"btnEqual", "btnSubordinated", "btnForbidden", "btnAllowed"}};
    for (int row = 0; row < 2; ++row) {
        click(children, row);
        run(page->btnChildEdit, "modalLinkFormChild", [&](QDialog *dialog) {
            const QStringList names = chosen.at(row);
            for (int pair = 0; pair < 2; ++pair) {
                auto *on = find<QPushButton>(dialog, names.at(2 * pair));
                auto *off = find<QPushButton>(dialog, names.at(2 * pair + 1));
                QVERIFY2(on->isChecked() && !off->isChecked(), qPrintable(on->objectName()));
                // The chosen one's face stands apart from the other's.
                const int difference = faceLightness(on) - faceLightness(off);
                QVERIFY2(qAbs(difference) >= 30,
                         qPrintable(QStringLiteral("%1 and %2 differ by %3")
                                        .arg(on->objectName(), off->objectName())
                                        .arg(difference)));
            }
        });
    }
}

void tst_DesignerFit::pictures_data()
{
    QTest::addColumn<QString>("lang");
    for (const char *lang : {"en", "de", "kz"})
        QTest::newRow(lang) << QString::fromLatin1(lang);
}

void tst_DesignerFit::pictures()
{
    const QString folder = qEnvironmentVariable("TIRN_SHOTS");
    if (folder.isEmpty())
        QSKIP("TIRN_SHOTS names no folder");
    QFETCH(QString, lang);
    QVERIFY(QDir().mkpath(folder));
    const auto save = [&](QWidget *widget, const QString &name) {
        QVERIFY(widget->grab().save(QDir(folder).filePath(lang + "-" + name + ".png")));
    };
    sdiObjects *page = nullptr;
    auto window = open(lang, &page);
    QVERIFY(window);
    auto *nav = find<QListWidget>(page, "listObjForm");

    clickText(nav, "Orders");
    click(find<QListWidget>(page, "listFields"), 3);
    save(window.get(), "designer-object");
    clickText(nav, "Orders list");
    save(window.get(), "designer-list-form");
    auto *lower = find<QTabWidget>(page, "tabWidget_FormLinkFieldsChildren");
    clickTab(lower, 1);
    click(find<QListWidget>(page, "listFormLink_Children"), 0);
    save(window.get(), "designer-list-form-children");
    run(page->btnChildEdit, "modalLinkFormChild",
        [&](QDialog *dialog) { save(dialog, "child-tab-dialog"); });
    clickText(nav, "Orders balance");
    auto *data = find<QTabWidget>(page, "tabWidget_FormBalanceData");
    clickTab(data, 1);
    click(find<QListWidget>(page, "listFormBal_ObjList"), 0);
    run(page->btnBalObjEdit, "modalBalanceFormObj",
        [&](QDialog *dialog) { save(dialog, "balance-object-dialog"); });
    clickText(nav, "Orders");
    run(page->btnOFEdit, "modalObjList", [&](QDialog *dialog) {
        auto *fields = find<QListWidget>(dialog, "listFields");
        click(fields, 3);
        save(dialog, "object-link-field");
        click(fields, 4);
        save(dialog, "calculation-field");
    });
    // The main window with its eight navigation entries and a list form open.
    auto *entry = window->findChild<QToolButton *>(QStringLiteral("tool_10"));
    QVERIFY(entry);
    entry->click();
    save(window.get(), "main-window");
    window->closeDialogs();
    window.reset();
    windowTestHome::closeDatabase();

    // The start page without a project, its news out of reach.
    windowTestHome::clear();
    Settings::WriteKey(Settings::GetGlobalIniPath(), QStringLiteral("Lg"), lang);
    sdiPromo::SetFeedAddress(QStringLiteral("https://127.0.0.1:9/%1"));
    MainWindow start;
    start.setGeometry(windowGeometry::First(Screen));
    start.show();
    start.Init(QString());
    auto *news = start.findChild<QTextBrowser *>(QStringLiteral("htmlDetail"));
    QVERIFY(news);
    QTRY_VERIFY(news->isVisible() && !news->toPlainText().isEmpty());
    save(&start, "start-page-offline");
}

QTEST_MAIN(tst_DesignerFit)
#include "tst_designerfit.moc"
