#pragma once

#include "core/enums2.h"
#include "model/omform.h"

// HTML form: a page written in the designer; it works on no object.
class omFormHtml : public omForm
{
public:
    omFormHtml();
    // An id of -1 becomes 1.
    omFormHtml(int id, const QString &name);
    omFormHtml(const omFormHtml &other);
    omFormHtml &operator=(const omFormHtml &other);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    // The older structure keeps no view; the source may be Base64-encoded.
    void Load(QDomNode *node) override;

    int view = Enums2::HV_Usual; // "v", an Enums2::HtmlViewType
    QString source;              // "src": the page's HTML
};
