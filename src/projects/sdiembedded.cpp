#include "projects/sdiembedded.h"

sdiEmbedded::sdiEmbedded(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sdiEmbedded"));
}
