#include "app/longmessagebox.h"
#include "ui_longmessagebox.h"

#include "core/translator.h"

#include <QClipboard>
#include <QGuiApplication>

longMessageBox::longMessageBox(const QString &title, const QString &text, bool html,
                               QWidget *parent)
    : QDialog(parent), ui(new Ui::longMessageBox)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->ctrl_Copy->setText(Translator::Tr(QStringLiteral("Copy")));
    ui->ctrl_Close->setText(Translator::Tr(QStringLiteral("Close")));
    setWindowTitle(title);
    if (html)
        ui->textEdit->setHtml(text);
    else
        ui->textEdit->setPlainText(text);
    connect(ui->ctrl_Copy, &QPushButton::clicked, this, &longMessageBox::copyToClipboard);
    connect(ui->ctrl_Close, &QPushButton::clicked, this, &QDialog::close);
}

longMessageBox::~longMessageBox()
{
    delete ui;
}

void longMessageBox::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(ui->textEdit->toPlainText());
}
