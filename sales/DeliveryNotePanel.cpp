/*
 * Adds the delivery window's own controls to the shared print panel and reads the panel back into
 * a DeliveryNoteRequest. The object names set when adding are the ones the reader looks up, so
 * both sides must change together.
 */
#include "sales/DeliveryNotePanel.h"

#include "core/PrintPanel.h"
#include "platform/db/Database.h"
#include "sales/邊界設定.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

void addDeliveryNoteOptions(core::PrintPanel& panel)
{
    auto* row = new QHBoxLayout;
    auto* spacing = new QCheckBox(QStringLiteral("縮短間距"));
    spacing->setObjectName(QStringLiteral("chk縮短間距"));
    auto* setup = new QPushButton(QStringLiteral("設定"));
    setup->setObjectName(QStringLiteral("scmd設定"));
    // Keeps Enter in the panel from pressing 設定 as the default button.
    setup->setAutoDefault(false);
    QObject::connect(setup, &QPushButton::clicked, setup, [] { HalfSheetPaperSetup(platform::database()); });
    row->addWidget(spacing);
    row->addWidget(setup);
    row->addStretch();
    panel.extraArea()->addLayout(row);
}

DeliveryNoteRequest deliveryNoteRequest(const core::PrintPanel& panel)
{
    DeliveryNoteRequest r;
    r.scope = panel.scope();
    if (const auto* single = panel.findChild<QLabel*>(QStringLiteral("lbl列印單筆")))
        r.single = single->text();
    const QStringList texts = panel.texts();
    r.rangeFrom = texts.value(0);
    r.rangeTo = texts.value(1);
    const auto* spacing = panel.findChild<QCheckBox*>(QStringLiteral("chk縮短間距"));
    // Without the checkbox, as when the options were never added, the request gets the wider
    // spacing.
    r.shortSpacing = spacing && spacing->isChecked();
    r.dotMatrix = panel.dotMatrix();
    return r;
}

} // namespace sales
