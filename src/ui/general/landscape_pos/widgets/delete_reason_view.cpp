/*
 * Lets staff pick one void or deletion reason from the store snapshot and answers its name when OK
 * is tapped. The constructor reads the snapshot once, keeps the matching reasons and the
 * preselected name, lays out the title, the scrolling list and the OK button, and fills the list
 * through refresh(). A tap on a reason stores its name in m_selected and calls refresh() again,
 * which rebuilds the buttons from that field. OK reads the same field, so the highlighted reason
 * and the answer agree.
 */
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

DeleteReasonView::DeleteReasonView(const PageContext& context, QString kind) : OverlayOf(context)
{
    setObjectName(QStringLiteral("DeleteReasonView"));
    const StoreSnapshotPtr store = context.container->read(storeSnapshotProvider);
    // Without a snapshot this passes null, which reasonsFor() turns into an empty list: the dialog
    // still opens, with no reason buttons, and OK answers "".
    m_reasons = reasonsFor(store ? store->data().get() : nullptr, kind);
    m_selected = preselected(m_reasons);
    const QColor primary = currentTheme().primary;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kit::h(30));
    column->setSpacing(kit::h(20));
    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("DeleteReasonViewTitle"));
    header->setTextFormat(Qt::PlainText);
    header->setText(Translator::tr(QStringLiteral("deteleReason")));
    header->setAlignment(Qt::AlignCenter);
    // A label does not paint the palette's Window colour unless its background is filled
    // automatically.
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, primary);
    pal.setColor(QPalette::WindowText, kit::white);
    header->setPalette(pal);
    header->setMinimumHeight(kit::h(90));
    setTextSize(header, 40);
    column->addWidget(header);

    auto* body = new QWidget;
    setKind(body, "transparent");
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(kit::w(50), 0, kit::w(50), 0);
    m_list->setSpacing(kit::h(12));
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("DeleteReasonViewList"));
    area->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area resize the body whenever refresh() swaps its buttons.
    area->setWidgetResizable(true);
    // The reasons stretch across whatever width the dialog has: they never scroll sideways.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(body);
    area->setMinimumHeight(kit::h(500));
    area->setMaximumHeight(kit::h(700));
    setKind(area, "transparent");
    setKind(area->viewport(), "transparent");
    column->addWidget(area);

    SimpleButtonOptions ok;
    ok.backgroundColor = primary;
    ok.borderColor = primary;
    ok.borderRadius = 4;
    ok.foregroundColor = kit::white;
    ok.fontSize = 40;
    ok.width = kit::w(500);
    ok.height = 50;
    auto* okButton = new SimpleButton(
        QStringLiteral("OK"), [this] { answer(m_selected); }, ok, this);
    okButton->setObjectName(QStringLiteral("DeleteReasonViewOk"));
    column->addWidget(okButton, 0, Qt::AlignHCenter);
    // Comes last because it fills m_list from m_reasons and m_selected, which must all be set by
    // then.
    refresh();
}

QList<VoidReason> DeleteReasonView::reasonsFor(const Data* data, const QString& kind)
{
    if (!data) return {};
    return kind == QLatin1String("order") ? data->voidReasons : data->deleteItemReasons;
}

QString DeleteReasonView::preselected(const QList<VoidReason>& reasons)
{
    // The search ends at the first default reason even when that one has no name; the result is
    // then "" and later defaults are not looked at.
    for (const VoidReason& r : reasons)
        if (r.isDefault) return r.name.value_or(QString());
    return QString();
}

void DeleteReasonView::refresh()
{
    // Taking item 0 moves the others up, so the loop ends when the layout is empty. takeAt() hands
    // over the layout item, which must be deleted here; the trailing stretch is an item without a
    // widget.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* old = item->widget()) old->deleteLater();  // may be the button being tapped
        delete item;
    }
    const QColor primary = currentTheme().primary;
    for (int i = 0; i < m_reasons.size(); ++i) {
        const QString name = m_reasons[i].name.value_or(QString());
        // The choice is kept by name, not by position, so reasons sharing a name are highlighted
        // together and give the same answer.
        const bool chosen = name == m_selected;
        SimpleButtonOptions o;
        o.backgroundColor = chosen ? primary : kit::white;
        o.borderColor = primary;
        o.borderRadius = 4;
        o.foregroundColor = chosen ? kit::white : currentTheme().textSelection;
        o.fontSize = 15;
        o.height = 50;
        auto* b = new SimpleButton(
            name,
            [this, name] {
                m_selected = name;
                refresh();
            },
            o);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMaximumWidth(kit::w(500));
        b->setObjectName(QStringLiteral("DeleteReasonViewReason-") + QString::number(i));
        b->setProperty("chosen", chosen);
        m_list->addWidget(b, 0, Qt::AlignHCenter);
    }
    // Takes the spare height so that a short list stays at the top.
    m_list->addStretch(1);
}
