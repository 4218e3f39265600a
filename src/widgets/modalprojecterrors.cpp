#include "widgets/modalprojecterrors.h"
#include "ui_modalprojecterrors.h"

#include "core/translator.h"
#include "formulas/usefulfunctions.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

modalProjectErrors::modalProjectErrors(const QString &path, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(new Ui::modalProjectErrors), m_path(path)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(Translator::Tr(QStringLiteral("Project errors")));
    ui->ctrl_Delete->setText(Translator::Tr(QStringLiteral("Delete")));
    ui->ctrl_Delete->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    ui->ctrl_Delete->setProperty("iconSource", QStringLiteral(":/tool/img/tool/cancel.png"));
    ui->ctrl_Close->setText(Translator::Tr(QStringLiteral("Close")));
    ui->ctrl_Close->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/quit.png")));
    ui->ctrl_Close->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/quit.png"));
    if (usefulFunctions *useful = usefulFunctions::s_pInstance)
        useful->AdjustButtons({ui->ctrl_Delete, ui->ctrl_Close}, false, false);
    ui->labelStatus->hide();

    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ui->plainTextEdit->setPlainText(QString::fromUtf8(file.readAll()));

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() / 2, area.height() / 2);
        move(area.center() - rect().center());
    }

    connect(ui->ctrl_Delete, &QToolButton::clicked, this, &modalProjectErrors::deleteFile);
    connect(ui->ctrl_Close, &QToolButton::clicked, this, &QWidget::close);
}

modalProjectErrors::~modalProjectErrors()
{
    delete ui;
}

void modalProjectErrors::deleteFile()
{
    // A read-only file cannot be removed; it becomes writable for its owner only, since the
    // log may hold details of the project.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    if (QFile::exists(m_path) && !QFile::remove(m_path)) {
        ui->labelStatus->setText(
            Translator::Tr(QStringLiteral("Cannot delete file %1")).arg(m_path));
        ui->labelStatus->show();
        return;
    }
    close();
}
