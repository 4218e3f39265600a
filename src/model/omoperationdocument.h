#pragma once

#include "model/omoperation.h"

// Make-document macro (kind 3): makes a document from a template. It always runs from the
// detail panel (execution type 2), so it stores no execution type.
class omOperationDocument : public omOperation
{
public:
    omOperationDocument();
    omOperationDocument(const omOperationDocument &other);
    omOperationDocument &operator=(const omOperationDocument &other);
    static omOperationDocument Copy(const omOperationDocument &source);

    void LoadJson(const QJsonObject &json) override;
    QJsonObject ToJsonObject() override;
    void Load(QDomNode *node) override;

    QString templateName; // "tmpl": file name of the document template
    bool print = false;   // "p": print the document instead of opening it
};
