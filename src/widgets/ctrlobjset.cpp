#include "widgets/ctrlobjset.h"

#include "core/translator.h"
#include "ui_ctrlobjset.h"

#include <QAction>
#include <QEvent>

namespace {
const QString EmptyMark = QStringLiteral("« »");
} // namespace

ctrlObjSet::ctrlObjSet(QWidget *parent, int fid, bool showEmpty)
    : QWidget(parent), fid(fid), ui(new Ui_ctrlObjSet)
{
    ui->setupUi(this);
    ui->obj_Empty->setVisible(showEmpty);
    ui->obj_Empty->setToolTip(Translator::Tr(QStringLiteral("not set")));
    // A read-only line switches its clear button off; the choice is cleared through it.
    if (auto *clear = ui->lineEdit->findChild<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        clear->setEnabled(true);
        connect(clear, &QAction::triggered, this, qOverload<>(&ctrlObjSet::Clear));
    }
    ui->lineEdit->installEventFilter(this);
    connect(ui->obj_icon, &QPushButton::clicked, this, &ctrlObjSet::Click);
    connect(ui->obj_Empty, &QPushButton::clicked, this, &ctrlObjSet::emptyClicked);
}

ctrlObjSet::~ctrlObjSet()
{
    delete ui;
}

QString ctrlObjSet::elided() const
{
    return ui->lineEdit->fontMetrics().elidedText(displayName, Qt::ElideRight, width() - 2);
}

void ctrlObjSet::SetDisplayName(const QString &text)
{
    const QStringList parts = text.split(QStringLiteral("##"));
    displayName = parts.size() == 3 ? parts.first() : text;
    ui->lineEdit->setText(elided());
    ui->lineEdit->setCursorPosition(0);
    nameShown = true;
}

void ctrlObjSet::Clear()
{
    ui->lineEdit->clear();
    recId = -1;
    displayName.clear();
    emit Clear(fid);
    nameShown = false;
}

bool ctrlObjSet::EmptyChosen() const
{
    return !nameShown && displayName == EmptyMark;
}

void ctrlObjSet::emptyClicked()
{
    ui->lineEdit->setText(EmptyMark);
    recId = -1;
    displayName = EmptyMark;
    emit Empty(fid);
    nameShown = false;
}

bool ctrlObjSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit && event->type() == QEvent::Resize && nameShown)
        ui->lineEdit->setText(elided());
    return QWidget::eventFilter(watched, event);
}
