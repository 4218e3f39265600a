#include "formulas/exporthelper.h"
#include "model/omfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"
#include "model/omstringfield.h"

#include <QTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(QList<Enums::FieldType>)

// The catalogue of an Order that links to a Client that links to a City.
class tst_ExportHelper : public QObject
{
    Q_OBJECT
private slots:
    void catalogue_data();
    void catalogue();
    void idsAndPathCodes();
    void secondCatalogueLeavesTheFirstAlone();
};

namespace {

enum Extra { None = 0, BackLink = 1, SelfLink = 2, MissingLink = 4, Passwords = 8 };

// Order 5 (Number 1, Client 3, Photo 2), Client 9 (Name 2, City 4), City 12 (Title 1).
struct Project
{
    explicit Project(int extras)
    {
        omObject *order = add(5, QStringLiteral("Order"));
        field(order, Enums::FT_Number, 1, QStringLiteral("Number"));
        link(order, 3, QStringLiteral("Client"), 9);
        field(order, Enums::FT_Paint, 2, QStringLiteral("Photo"));
        if (extras & SelfLink)
            link(order, 6, QStringLiteral("Parent"), 5);
        if (extras & MissingLink)
            link(order, 7, QStringLiteral("Gone"), 99);
        if (extras & Passwords)
            password(order, 8, QStringLiteral("Pin"));

        omObject *client = add(9, QStringLiteral("Client"));
        field(client, Enums::FT_String, 2, QStringLiteral("Name"));
        link(client, 4, QStringLiteral("City"), 12);
        if (extras & BackLink)
            link(client, 5, QStringLiteral("LastOrder"), 5);
        if (extras & Passwords)
            password(client, 6, QStringLiteral("Secret"));

        omObject *city = add(12, QStringLiteral("City"));
        field(city, Enums::FT_String, 1, QStringLiteral("Title"));
        if (extras & Passwords)
            password(city, 2, QStringLiteral("Code"));
    }

    ExportHelper::ObjectFinder finder() const
    {
        return [this](int id) -> omObject * {
            for (const auto &object : objects) {
                if (object->id == id)
                    return object.get();
            }
            return nullptr;
        };
    }

    void fill(ExportHelper &catalogue, int oid, bool second, unsigned char depth,
              const QList<Enums::FieldType> &excluded = {}) const
    {
        for (omField *f : finder()(oid)->fields)
            catalogue.processField4Export(oid, f, QString(), QString(), -1, second, depth,
                                          excluded);
    }

    omObject *add(int id, const QString &name)
    {
        objects.push_back(std::make_unique<omObject>(id, name, -1));
        return objects.back().get();
    }
    static void field(omObject *object, Enums::FieldType type, int id, const QString &name)
    {
        object->AppendField(omField::createField(type, id, name));
    }
    static void password(omObject *object, int id, const QString &name)
    {
        auto *f = static_cast<omStringField *>(omField::createField(Enums::FT_String, id, name));
        f->subtype = Enums::ST_Password;
        object->AppendField(f);
    }
    static void link(omObject *object, int id, const QString &name, int target)
    {
        auto *f = static_cast<omObjLinkField *>(omField::createField(Enums::FT_Object, id, name));
        f->objectId = target;
        object->AppendField(f);
    }

    std::vector<std::unique_ptr<omObject>> objects;
};

QStringList inIndexOrder(const QHash<int, QString> &names)
{
    QStringList list;
    for (int i = 0; i < names.size(); ++i)
        list << names.value(i);
    return list;
}

} // namespace

void tst_ExportHelper::catalogue_data()
{
    QTest::addColumn<int>("extras");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QList<Enums::FieldType>>("excluded");
    QTest::addColumn<QStringList>("names");

    const QList<Enums::FieldType> none;
    const QStringList all = {"Number", "Client.Name", "Client.City.Title"};
    QTest::newRow("no limit") << int(None) << 0 << none << all;
    QTest::newRow("depth 4 keeps three links") << int(None) << 4 << none << all;
    QTest::newRow("depth 3") << int(None) << 3 << none << all;
    QTest::newRow("depth 2 keeps two levels")
        << int(None) << 2 << none << QStringList{"Number", "Client.Name"};
    QTest::newRow("depth 1 keeps the object") << int(None) << 1 << none << QStringList{"Number"};
    QTest::newRow("back link followed once")
        << int(BackLink) << 0 << none << (all + QStringList{"Client.LastOrder.Number"});
    QTest::newRow("back link beyond the depth")
        << int(BackLink) << 2 << none << QStringList{"Number", "Client.Name"};
    QTest::newRow("link to itself adds nothing") << int(SelfLink) << 0 << none << all;
    QTest::newRow("link to a missing object adds nothing") << int(MissingLink) << 0 << none << all;
    QTest::newRow("passwords, own and linked, are left out")
        << int(Passwords | BackLink) << 0 << none << (all + QStringList{"Client.LastOrder.Number"});
    QTest::newRow("excluded type") << int(None) << 0 << QList<Enums::FieldType>{Enums::FT_Number}
                                   << QStringList{"Client.Name", "Client.City.Title"};
    QTest::newRow("excluded links are not followed")
        << int(None) << 0 << QList<Enums::FieldType>{Enums::FT_Object} << QStringList{"Number"};
}

void tst_ExportHelper::catalogue()
{
    QFETCH(int, extras);
    QFETCH(int, depth);
    QFETCH(QList<Enums::FieldType>, excluded);
    QFETCH(QStringList, names);

    const Project project(extras);
    ExportHelper catalogue(project.finder(), nullptr);
    project.fill(catalogue, 5, false, static_cast<unsigned char>(depth), excluded);

    QCOMPARE(inIndexOrder(catalogue.names), names);
    QCOMPARE(catalogue.fields.size(), names.size());
    QCOMPARE(catalogue.paths.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(catalogue.IndexOf(names.at(i)), i);
    QCOMPARE(catalogue.IndexOf(QStringLiteral("Client")), -1);
    QCOMPARE(catalogue.IndexOf(QStringLiteral("Photo")), -1);

    // Filling again after Clear gives the same indexes.
    catalogue.Clear();
    QVERIFY(catalogue.names.isEmpty() && catalogue.entriesByObject.isEmpty());
    project.fill(catalogue, 5, false, static_cast<unsigned char>(depth), excluded);
    QCOMPARE(inIndexOrder(catalogue.names), names);
}

void tst_ExportHelper::idsAndPathCodes()
{
    const Project project(BackLink);
    ExportHelper catalogue(project.finder(), nullptr);
    project.fill(catalogue, 5, false, 0);

    const int title = catalogue.IndexOf(QStringLiteral("Client.City.Title"));
    QCOMPARE(catalogue.paths.value(title), QStringLiteral("5||+3||.9||+4||.12||+1"));
    QCOMPARE(catalogue.ids.value(title), qMakePair(12, 1));
    QCOMPARE(catalogue.fields.value(title)->name, QStringLiteral("Title"));
    QCOMPARE(catalogue.paths.value(0), QStringLiteral("5||+1"));

    const int back = catalogue.IndexOf(QStringLiteral("Client.LastOrder.Number"));
    QCOMPARE(catalogue.paths.value(back), QStringLiteral("5||+3||.9||+5||.5||+1"));
    QCOMPARE(catalogue.ids.value(back), qMakePair(5, 1));

    // Order's Number appears twice: itself and through the back link.
    QList<QPair<int, int>> ofOrder = catalogue.entriesByObject.values(5);
    std::sort(ofOrder.begin(), ofOrder.end());
    QCOMPARE(ofOrder, (QList<QPair<int, int>>{{1, 0}, {1, back}}));
    QCOMPARE(catalogue.entriesByObject.values(9), (QList<QPair<int, int>>{{2, 1}}));
    QCOMPARE(catalogue.entriesByObject.values(12), (QList<QPair<int, int>>{{1, title}}));
}

void tst_ExportHelper::secondCatalogueLeavesTheFirstAlone()
{
    const Project project(None);
    ExportHelper catalogue(project.finder(), nullptr);
    project.fill(catalogue, 5, false, 0);
    const QHash<int, QString> names = catalogue.names;
    const QHash<int, QString> paths = catalogue.paths;
    const auto entries = catalogue.entriesByObject;

    catalogue.visitedObjects.clear();
    project.fill(catalogue, 9, true, 0);
    QCOMPARE(inIndexOrder(catalogue.secondNames), (QStringList{"Name", "City.Title"}));
    QCOMPARE(catalogue.secondPaths.value(1), QStringLiteral("9||+4||.12||+1"));
    QCOMPARE(catalogue.secondFields.size(), 2);
    QCOMPARE(catalogue.names, names);
    QCOMPARE(catalogue.paths, paths);
    QCOMPARE(catalogue.entriesByObject, entries);
    QCOMPARE(catalogue.IndexOf(QStringLiteral("Name")), -1);

    catalogue.Clear();
    QVERIFY(catalogue.names.isEmpty());
    QCOMPARE(catalogue.secondNames.size(), 2);
}

QTEST_GUILESS_MAIN(tst_ExportHelper)
#include "tst_exporthelper.moc"
