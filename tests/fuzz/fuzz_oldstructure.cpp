// Any bytes as an older XML structure: objects of "OO" and forms of "VF" are read the way the
// importer of older projects reads them, and each element it makes survives being written to
// the structure file and read again.
#include "fuzzcommon.h"
#include "modelcheck.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument document;
    QString message;
    const bool parsed = document.setContent(fuzz::bytes(data, size), &message);
    FUZZ_CHECK(parsed == message.isEmpty());
    if (!parsed)
        return 0;
    const QDomElement root = document.documentElement();

    const QDomElement objects = root.firstChildElement(QStringLiteral("OO"));
    for (QDomNode node = objects.firstChild(); !node.isNull(); node = node.nextSibling()) {
        omObject object(-1, QString(), -1);
        object.Load(&node);
        fuzz::checkObject(object, true);
    }

    const QDomElement forms = root.firstChildElement(QStringLiteral("VF"));
    for (QDomNode node = forms.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        const std::unique_ptr<omForm> form(omForm::createForm(
            Enums::FormType(element.attribute(QStringLiteral("t")).toInt()),
            element.attribute(QStringLiteral("id")).toInt(), element.attribute(QStringLiteral("n")),
            element.attribute(QStringLiteral("oid")).toInt()));
        if (!form)
            continue;
        form->Load(&node);
        fuzz::checkForm(*form, true);
    }
    return 0;
}
