#include "ui/general/landscape_pos/pages/help_page/help_page.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QVBoxLayout>

#include "local_storage/sp_util.h"
#include "platform/web_view_host.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/support_contacts.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/qr_code_image.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/flavor_utils.h"

namespace {

constexpr int kHelpDesktopGlyph = 62221;
constexpr int kRemoteGlyph = 62252;
constexpr int kCallGlyph = 62222;
constexpr int kHelpCloseGlyph = 62376;
// Where a terminal that is not a Windows one finds its remote-support program (an absolute path).
const QString kRemoteAssistKey = QStringLiteral("remoteAssistProgram");
bool g_backOfficeOpened = false;

// One tile: the icon on a rounded primary square, the title in black, the subtitle in grey.
class HelpTile : public QAbstractButton {
public:
    HelpTile(QString name, int glyph, QImage picture, QWidget* parent)
        : QAbstractButton(parent), m_glyph(glyph), m_picture(std::move(picture))
    {
        setObjectName(std::move(name));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setTexts(QString title, QString subtitle)
    {
        m_title = std::move(title);
        m_subtitle = std::move(subtitle);
        update();
    }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect card = rect().adjusted(kit::r(16), kit::r(16), -kit::r(16), -kit::r(16));
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? kit::grey100 : kit::white);
        p.drawRoundedRect(card, kit::r(12), kit::r(12));
        const int square = kit::r(150);
        const QRect icon(card.center().x() - square / 2, card.top() + card.height() / 2 - square - kit::r(10), square,
                         square);
        if (!m_picture.isNull()) {
            p.drawImage(icon, m_picture);
        } else {
            p.setBrush(currentTheme().primary);
            p.drawRoundedRect(icon, kit::r(16), kit::r(16));
            const int glyph = kit::r(90);
            p.drawPixmap(icon.center().x() - glyph / 2, icon.center().y() - glyph / 2,
                         icons::korGlyph(m_glyph, glyph, kit::white));
        }
        QFont f = font();
        f.setPixelSize(std::max(1, qRound(kit::spf(28))));
        f.setBold(true);
        p.setFont(f);
        p.setPen(isEnabled() ? kit::black : kit::midGrey);
        p.drawText(QRect(card.left(), icon.bottom() + kit::r(24), card.width(), kit::r(40)), Qt::AlignCenter, m_title);
        f.setPixelSize(std::max(1, qRound(kit::spf(20))));
        f.setBold(false);
        p.setFont(f);
        p.setPen(kit::midGrey);
        p.drawText(QRect(card.left() + kit::r(20), icon.bottom() + kit::r(70), card.width() - kit::r(40), kit::r(80)),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_subtitle);
    }

private:
    int m_glyph;
    QImage m_picture;
    QString m_title;
    QString m_subtitle;
};

}  // namespace

// ---- addresses ----

QImage helppage::chatQrCode(const QString& link, int side)
{
    return qrCodeImage(link, side, kit::r(10), QStringLiteral("images/logo-topleft.png"), kit::r(48));
}

// ---- help page ----

HelpPage::RemoteAssist HelpPage::remoteAssist()
{
#ifdef Q_OS_WIN
    const QSettings key(
        QStringLiteral(
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TeamViewer"),
        QSettings::NativeFormat);
    const QString icon = key.value(QStringLiteral("DisplayIcon")).toString();
    if (icon.isEmpty()) return {{}, QStringLiteral("pos.helpPage.assistanceMissing")};
    return {icon, {}};
#else
    const QString program = SpUtil::getString(kRemoteAssistKey);
    const QFileInfo file(program);
    if (program.isEmpty() || !file.isAbsolute() || !file.isExecutable())
        return {{}, QStringLiteral("pos.helpPage.assistanceMissing")};
    return {program, {}};
#endif
}

bool HelpPage::startRemoteAssist()
{
    const RemoteAssist assist = remoteAssist();
    if (assist.program.isEmpty()) return false;
    // Started as it is, with no shell and no arguments.
    return QProcess::startDetached(assist.program, {});
}

HelpPage::HelpPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("HelpPage"));
    auto* body = new QWidget;
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(w(20), h(10), w(20), h(10));
    // "Version v…" in the four corners.
    auto corners = [&]() {
        auto* row = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            auto* label = new QLabel(body);
            label->setObjectName(QStringLiteral("HelpPageVersion"));
            label->setTextFormat(Qt::PlainText);
            setTextColour(label, kit::midGrey);
            setTextSize(label, 18);
            row->addWidget(label);
            if (i == 0) row->addStretch(1);
            m_versions << label;
        }
        outer->addLayout(row);
    };
    corners();
    auto* board = new QWidget(body);
    auto* grid = new QGridLayout(board);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The tiles fill the grid in order; a contact the store has not set has no tile.
    int at = 0;
    auto tile = [&](const char* name, int glyph, QImage picture) {
        auto* t = new HelpTile(QString::fromLatin1(name), glyph, std::move(picture), board);
        grid->addWidget(t, at / 3, at % 3);
        ++at;
        return t;
    };
    const support::Contacts contacts = support::contacts();
    if (!contacts.helpCenter.isEmpty()) {
        auto* helpCenter = tile("HelpPageHelpCenter", kHelpDesktopGlyph, {});
        connect(helpCenter, &QAbstractButton::clicked, this, [this] { router().push(QStringLiteral("/help-center")); });
    }
    auto* devices = tile("HelpPageDevices", kHelpDesktopGlyph, {});
    connect(devices, &QAbstractButton::clicked, this, [this] { router().push(QStringLiteral("/device")); });
    auto* remote = tile("HelpPageRemoteAssist", kRemoteGlyph, {});
    remote->setEnabled(remoteAssist().unavailable.isEmpty());
    connect(remote, &QAbstractButton::clicked, this, [] { startRemoteAssist(); });
    if (!contacts.telephone.isEmpty()) tile("HelpPageCallingAssist", kCallGlyph, {});
    if (!contacts.chatLink.isEmpty()) tile("HelpPageQRWechat", 0, helppage::chatQrCode(contacts.chatLink, kit::r(150)));
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    outer->addWidget(board, 1);
    corners();

    PosMainContent::Options frame;
    frame.body = body;
    frame.backgroundColor = kit::grey100;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PosMainContent(context, frame, this));
    retranslate();
}

void HelpPage::retranslate()
{
    for (QLabel* label : m_versions)
        label->setText(QStringLiteral("Version v") + QCoreApplication::applicationVersion());
    auto set = [this](const char* name, const QString& title, const QString& subtitle) {
        if (auto* t = findChild<QAbstractButton*>(QString::fromLatin1(name)))
            static_cast<HelpTile*>(t)->setTexts(title, subtitle);
    };
    set("HelpPageHelpCenter", text(QStringLiteral("pos.helpPage.helpCenter")),
        text(QStringLiteral("pos.helpPage.helpCenterDesc")));
    set("HelpPageDevices", text(QStringLiteral("pos.helpPage.devices")),
        text(QStringLiteral("pos.helpPage.devicesDesc")));
    const RemoteAssist assist = remoteAssist();
    set("HelpPageRemoteAssist", text(QStringLiteral("pos.helpPage.assistance")),
        assist.unavailable.isEmpty() ? text(QStringLiteral("pos.helpPage.assistanceDesc")) : text(assist.unavailable));
    set("HelpPageCallingAssist", text(QStringLiteral("pos.helpPage.callAssistance")), support::telephone());
    set("HelpPageQRWechat", text(QStringLiteral("pos.helpPage.joinWechat")),
        text(QStringLiteral("pos.helpPage.joinWechatDesc")));
}

// ---- web tool pages ----

void WebToolPage::resetForTesting()
{
    g_backOfficeOpened = false;
}

WebToolPage::WebToolPage(const PageContext& context, Tool tool) : Page(context), m_tool(tool)
{
    setObjectName(tool == Tool::HelpCenter ? QStringLiteral("HelpCenterPage") : QStringLiteral("BackOfficePage"));
    setKind(this, "page");
    setAttribute(Qt::WA_StyledBackground);
    m_address =
        tool == Tool::HelpCenter ? support::helpCenterAddress() : support::backOfficeAddress(FlavorUtils::isUAT());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* close = new GlyphButton(
        kHelpCloseGlyph, r(40), [this] { router().replaceAll(QStringLiteral("/")); }, this);
    close->setObjectName(QStringLiteral("WebToolPageClose"));
    close->setColor(currentTheme().primaryDark);
    top->addWidget(close);
    column->addLayout(top);
    column->addStretch(1);
    m_note = new QLabel(text(QStringLiteral("pos.webTool.openedInBrowser")), this);
    m_note->setObjectName(QStringLiteral("WebToolPageNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    setTextSize(m_note, 26);
    column->addWidget(m_note);
    auto* address = new QLabel(m_address.toString(), this);
    address->setObjectName(QStringLiteral("WebToolPageAddress"));
    address->setTextFormat(Qt::PlainText);
    address->setAlignment(Qt::AlignCenter);
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextSize(address, 22);
    setTextColour(address, kit::midGrey);
    column->addWidget(address);
    SimpleButtonOptions look;
    look.backgroundColor = currentTheme().primary;
    look.borderColor = currentTheme().primary;
    look.foregroundColor = kit::white;
    look.borderRadius = r(8);
    look.fontSize = 22;
    look.width = w(320);
    look.height = h(72);
    auto* again = new SimpleButton(
        text(QStringLiteral("pos.webTool.openAgain")), [this] { openAddress(); }, look, this);
    again->setObjectName(QStringLiteral("WebToolPageOpenAgain"));
    column->addSpacing(h(30));
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addStretch(2);
    // The help center opens on every visit; the back office once a run, keeping its sign-in.
    if (tool == Tool::HelpCenter || !g_backOfficeOpened) {
        g_backOfficeOpened = g_backOfficeOpened || tool == Tool::BackOffice;
        openAddress();
    }
}

void WebToolPage::openAddress()
{
    const bool opened = WebViewHost::current().open(m_address);
    // Nothing opened: the page says so, and the next visit tries again.
    if (m_tool == Tool::BackOffice) g_backOfficeOpened = opened;
    m_note->setText(
        text(opened ? QStringLiteral("pos.webTool.openedInBrowser") : QStringLiteral("pos.webTool.notOpened")));
    setKind(m_note, opened ? "" : "errorText");
    setTextSize(m_note, 26);
}
