// Times the designer's save and load of a large structure file (200 objects of 50 fields and
// 300 list forms) against plain QJsonDocument + qCompress of the same text, and the opening
// of 100 objects with 1,000 fields; prints each time and the ratio to the baseline.
#include "structure/structurefile.h"
#include "structure/structurestore.h"
#include "model/omfield.h"
#include "model/omform.h"
#include "model/omformlink.h"
#include "model/omformlinkfield.h"
#include "model/omobject.h"
#include "storage/structurereader.h"
#include "storage/tirnzip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int Runs = 5;
const structureFile::systemNames Names{QStringLiteral("~Objects and forms"),
                                       QStringLiteral("Detail"), QStringLiteral("Name2")};
const Enums::FieldType Types[] = {Enums::FT_String, Enums::FT_Number, Enums::FT_Date,
                                  Enums::FT_Text, Enums::FT_Time};

void fill(structureStore &store, int objects, int fields, int forms)
{
    for (int o = 1; o <= objects; ++o) {
        auto *object = new omObject(o, QStringLiteral("Object %1").arg(o), 1);
        for (int f = 1; f <= fields; ++f)
            object->AppendField(omField::createField(
                Types[f % 5], f, QStringLiteral("Field %1 of %2").arg(f).arg(o)));
        object->nextFieldId = fields + 1;
        store.AddObject(object);
        store.ofOrder << o;
    }
    for (int i = 0; i < forms; ++i) {
        const int id = objects + 1 + i;
        const int objectId = 1 + i % std::max(objects, 1);
        auto *form = static_cast<omFormLink *>(
            omForm::createForm(Enums::FormT_List, id, QStringLiteral("Form %1").arg(id), objectId));
        for (int f = 1; f <= std::min(fields, 10); ++f)
            form->columns << omFormLinkField::createField(Types[f % 5], f);
        store.AddForm(form);
        store.ofOrder << id;
    }
    store.nextOFId = objects + forms + 1;
}

// The fastest of a few runs, in milliseconds.
double fastest(const std::function<void()> &run)
{
    double best = 1e12;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *what, double ms, double baseMs)
{
    std::printf("%-44s %9.2f ms   baseline %9.2f ms   ratio %6.2f\n", what, ms, baseMs,
                baseMs > 0 ? ms / baseMs : 0.0);
}

void compare(const char *title, int objects, int fields, int forms)
{
    QTemporaryDir dir;
    structureStore store;
    fill(store, objects, fields, forms);
    structureFile file;
    if (!file.Save(store, dir.path(), Names)) {
        std::fprintf(stderr, "save failed\n");
        return;
    }
    const QString path = structureFile::FilePath(dir.path());
    const QByteArray text = tirnZip::UnzipFile(path);
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    const QString plainPath = dir.filePath(QStringLiteral("plain.tst"));

    const double save = fastest([&] { file.Save(store, dir.path(), Names); });
    const double plainSave = fastest([&] {
        QFile out(plainPath);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(qCompress(QJsonDocument(root).toJson(QJsonDocument::Compact), 9));
    });
    const double load = fastest([&] {
        structureReader reader;
        structureStore loaded;
        if (reader.ReadProject(dir.path(), QStringLiteral("Bench")) == structureReader::Loaded)
            loaded.TakeRead(reader);
    });
    const double plainLoad = fastest([&] {
        QFile in(plainPath);
        in.open(QIODevice::ReadOnly);
        const QJsonDocument document = QJsonDocument::fromJson(qUncompress(in.readAll()));
        (void)document.object().size();
    });

    std::printf("%s: %d objects x %d fields, %d forms, %lld bytes of text, %lld packed\n", title,
                objects, fields, forms, qlonglong(text.size()), qlonglong(QFile(path).size()));
    report("save (copy, write, sync, read back, rename)", save, plainSave);
    report("load (read, parse, build the model)", load, plainLoad);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    compare("large", 200, 50, 300);
    // Aim: under 0.5 s to open.
    compare("aim", 100, 10, 0);
    return 0;
}
