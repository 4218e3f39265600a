#include "storage/odftemplate.h"

#include <KZip>

#include <QFile>
#include <QFileInfo>

namespace {
const char OdfOffice[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";

QByteArray odfManifest(const QByteArray &mime)
{
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<manifest:manifest "
               "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
               "manifest:version=\"1.2\">"
               "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
               "manifest:media-type=\"") +
           mime +
           QByteArrayLiteral("\"/>"
                             "<manifest:file-entry manifest:full-path=\"content.xml\" "
                             "manifest:media-type=\"text/xml\"/>"
                             "<manifest:file-entry manifest:full-path=\"styles.xml\" "
                             "manifest:media-type=\"text/xml\"/>"
                             "</manifest:manifest>");
}

QByteArray odfContent(bool spreadsheet)
{
    const QByteArray body =
        spreadsheet ? QByteArrayLiteral("<office:spreadsheet><table:table table:name=\"Sheet1\">"
                                        "<table:table-column/><table:table-row><table:table-cell/>"
                                        "</table:table-row></table:table></office:spreadsheet>")
                    : QByteArrayLiteral("<office:text><text:p/></office:text>");
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<office:document-content xmlns:office=\"") +
           OdfOffice +
           QByteArrayLiteral("\" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                             "office:version=\"1.2\"><office:body>") +
           body + QByteArrayLiteral("</office:body></office:document-content>");
}

QByteArray odfStyles()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<office:document-styles xmlns:office=\"") +
           OdfOffice + QByteArrayLiteral("\" office:version=\"1.2\"/>");
}
} // namespace

bool odfTemplate::CanWrite(Enums::TemplateType type)
{
    return type == Enums::TT_Writer || type == Enums::TT_Calc;
}

bool odfTemplate::Write(const QString &path, Enums::TemplateType type)
{
    if (!CanWrite(type) || path.isEmpty() || QFileInfo::exists(path))
        return false;
    const bool spreadsheet = type == Enums::TT_Calc;
    const QByteArray mime =
        spreadsheet ? QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet-template")
                    : QByteArrayLiteral("application/vnd.oasis.opendocument.text-template");
    bool ok = false;
    {
        KZip zip(path);
        if (zip.open(QIODevice::WriteOnly)) {
            // The type must be the first entry, stored, with no extra field: readers find it
            // at a fixed offset.
            zip.setExtraField(KZip::NoExtraField);
            zip.setCompression(KZip::NoCompression);
            ok = zip.writeFile(QStringLiteral("mimetype"), mime);
            zip.setCompression(KZip::DeflateCompression);
            ok = ok && zip.writeFile(QStringLiteral("META-INF/manifest.xml"), odfManifest(mime)) &&
                 zip.writeFile(QStringLiteral("content.xml"), odfContent(spreadsheet)) &&
                 zip.writeFile(QStringLiteral("styles.xml"), odfStyles());
            ok = zip.close() && ok;
        }
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}
