// Window display settings of the component: the remembered geometry and
// the display colours in the INI file, applied to and captured from windows.
#include "platform/ui/WindowKinds.h"
#include "runtime/Tessaron.h"
#include "runtime/WinShowTexts.h"
#include <QToolBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <array>
#include <variant>

namespace {

namespace t = winshow_texts;

// The SHOWPARAM keys in reading order: each key names its member.
struct ShowParamKey
{
    const char *key;
    // A bool member is read and written as a Boolean key, and a quint32 member as an integer key.
    std::variant<bool TTessaron::*, quint32 TTessaron::*> member;
    int defaultValue; // as written: Booleans 0/1, colours signed
};

// Entries are read, defaulted and listed in this order. The first entry has its member name mapped
// separately in Win_Values.
const std::array<ShowParamKey, 19> ShowParamKeys = {{
    {"IsShowByCustomParam", &TTessaron::Win_IsShowByCustomParam, 0},
    {"L_Win_FilterTreeBackColor", &TTessaron::L_Win_FilterTreeBackColor, 16777215},
    {"L_Win_AllFilterBackColor", &TTessaron::L_Win_AllFilterBackColor, 1231250},
    {"L_Win_PageBackColor", &TTessaron::L_Win_PageBackColor, 1231250},
    {"L_Win_Grid_TitleBackColor", &TTessaron::L_Win_Grid_TitleBackColor, 15790320},
    {"L_Win_Grid_InfoBackColor", &TTessaron::L_Win_Grid_InfoBackColor, 16777215},
    {"L_Win_Grid_OddRowBackColor", &TTessaron::L_Win_Grid_OddRowBackColor, 15919581},
    {"L_Win_Grid_SumBackColor", &TTessaron::L_Win_Grid_SumBackColor, 14145495},
    {"T_Win_NotShowToolBitmap", &TTessaron::T_Win_NotShowToolBitmap, 0},
    {"T_Win_BackColor", &TTessaron::T_Win_BackColor, 1231250},
    {"T_Win_FrontColor", &TTessaron::T_Win_FrontColor, 8912602},
    {"T_Win_ComItemColor", &TTessaron::T_Win_ComItemColor, -16777208},
    {"T_Win_ReadonlyItemColor", &TTessaron::T_Win_ReadonlyItemColor, 8421504},
    {"T_Win_LinkItemColor", &TTessaron::T_Win_LinkItemColor, -16777208},
    {"T_Win_DictItemColor", &TTessaron::T_Win_DictItemColor, -16777208},
    {"T_Win_LinkAndDictItemColor", &TTessaron::T_Win_LinkAndDictItemColor, -16777208},
    {"S_Win_FilterBackColor", &TTessaron::S_Win_FilterBackColor, 8912602},
    {"S_Win_FilterFrontColor", &TTessaron::S_Win_FilterFrontColor, 1231250},
    {"T_Progress_BackColor", &TTessaron::T_Progress_BackColor, 1231250},
}};

// Heights of tool-bar buttons with and without captions.
constexpr int CaptionButtonHeight = 36;
// SetButtonHeight gives these heights to the bar and to each of its buttons when captions are
// switched on or off.
constexpr int PlainButtonHeight = 22;

bool ShowsCaptions(const QToolBar *bar)
{
    return bar->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

// The bar's buttons, without its overflow button.
QList<QToolButton *> ButtonsOf(QToolBar *bar)
{
    QList<QToolButton *> buttons = bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    // The overflow button that Qt creates for a tool bar is left out, so it keeps its own height
    // and tooltip.
    buttons.removeIf([](QToolButton *b) { return b->objectName() == QLatin1String("qt_toolbar_ext_button"); });
    return buttons;
}

void SetButtonHeight(QToolBar *bar, int height)
{
    bar->setProperty("ButtonHeight", height);
    for (QToolButton *b : ButtonsOf(bar))
        b->setFixedHeight(height);
}

} // namespace

void TTessaron::qx_SYS_WIN_GetWinShowAbbInfo()
{
    Win_IsAutoMax = Ini_ReadBool(t::WinSection, t::IsAutoMax);
    Win_Width = Ini_ReadInteger(t::WinSection, t::Width);
    Win_Height = Ini_ReadInteger(t::WinSection, t::Height);
    Win_Left = Ini_ReadInteger(t::WinSection, t::Left);
    Win_Top = Ini_ReadInteger(t::WinSection, t::Top);

    // A key whose text is empty is written with its default, and the member takes that default
    // directly without reading the key back. For example, a missing colour key with default -1
    // becomes 4294967295 through the quint32 cast.
    for (const ShowParamKey &k : ShowParamKeys) {
        const QString key = QString::fromLatin1(k.key);
        const bool missing = Ini_ReadString(t::ShowParamSection, key).isEmpty();
        if (missing)
            Ini_WriteInteger(t::ShowParamSection, key, k.defaultValue);
        if (auto flag = std::get_if<bool TTessaron::*>(&k.member))
            this->*(*flag) = missing ? k.defaultValue != 0 : Ini_ReadBool(t::ShowParamSection, key);
        else
            this->*std::get<quint32 TTessaron::*>(k.member)
                = static_cast<quint32>(missing ? k.defaultValue : Ini_ReadInteger(t::ShowParamSection, key));
    }

    // Ini_ReadInteger yields -1 for a missing key. A zero or negative width therefore triggers
    // these defaults, which are then written back to the INI file.
    if (Win_Width <= 0) { // no geometry stored yet
        Win_IsAutoMax = true;
        Win_Width = 1000;
        Win_Height = 800;
        Win_Left = 400;
        Win_Top = 140;
        qx_SYS_WIN_SetWinShowAbbInfo();
    }
}

void TTessaron::qx_SYS_WIN_SetWinShowAbbInfo()
{
    Ini_WriteBool(t::WinSection, t::IsAutoMax, Win_IsAutoMax);
    Ini_WriteInteger(t::WinSection, t::Width, Win_Width);
    Ini_WriteInteger(t::WinSection, t::Height, Win_Height);
    Ini_WriteInteger(t::WinSection, t::Left, Win_Left);
    Ini_WriteInteger(t::WinSection, t::Top, Win_Top);
}

void TTessaron::qx_SYS_Win_SetWinShowStateFromAbbInfo(QWidget *window)
{
    // Tool-bar captions are applied even to windows whose geometry is left alone below.
    if (!Sys_WindowOwner || !window)
        return;
    Win_ApplyToolBarCaptions(window);
    if (!ui::TakesRememberedGeometry(ui::BorderStyleOf(window)) || !ui::HasMaximizeButton(window))
        return;
    // Maximising also clears the minimised bit and keeps any other state flags.
    if (Win_IsAutoMax) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    const QSize screen = ui::ScreenSizeOf(window);
    if (screen.isValid()) {
        // Positions and sizes are clamped to the screen. For example, on a 1920x1080 screen a Left
        // of 2000 becomes 0 and a Width of 2500 becomes 1920.
        if (Win_Left >= screen.width())
            Win_Left = 0;
        if (Win_Top >= screen.height())
            Win_Top = 0;
        if (Win_Width >= screen.width())
            Win_Width = screen.width();
        if (Win_Height >= screen.height())
            Win_Height = screen.height();
    }
    // The state is cleared first, so the resize and move below apply to a normal window.
    window->setWindowState(Qt::WindowNoState);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(Win_Width, Win_Height); // a single-border window stays fixed at its new size
    else
        window->resize(Win_Width, Win_Height);
    window->move(Win_Left, Win_Top);
}

void TTessaron::qx_SYS_WIN_GetWinShowAbbInfoFromWinState(QWidget *window)
{
    if (!window || !ui::TakesRememberedGeometry(ui::BorderStyleOf(window)))
        return;
    const QSize screen = ui::ScreenSizeOf(window);
    // A window larger than its screen is treated as maximised, so only the auto-maximise flag is
    // stored and not its oversized geometry.
    if (screen.isValid() && (window->width() > screen.width() || window->height() > screen.height()))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    if (window->windowState().testFlag(Qt::WindowMaximized)) {
        Win_IsAutoMax = true;
        return;
    }
    Win_IsAutoMax = false;
    Win_Width = window->width();
    Win_Height = window->height();
    Win_Left = window->x();
    Win_Top = window->y();
}

void TTessaron::Win_ApplyToolBarCaptions(QWidget *window)
{
    if (!window)
        return;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        // When captions are on, only bars that show icons alone are changed. When captions are
        // off, only bars that currently show captions are changed.
        if (!Def_HideToolCaptions) {
            if (!ShowsCaptions(bar)) {
                bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                SetButtonHeight(bar, CaptionButtonHeight);
            }
        } else if (ShowsCaptions(bar)) {
            // Each button keeps its caption as a tooltip unless it already has one, so the text is
            // still reachable on hover.
            for (QToolButton *b : ButtonsOf(bar))
                if (b->toolTip().isEmpty())
                    b->setToolTip(b->text());
            bar->setProperty("ShowHint", true);
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            SetButtonHeight(bar, PlainButtonHeight);
        }
    }
}

// Lists the geometry values and every SHOWPARAM member as name and text pairs. Booleans are
// printed as 0 or 1.
QList<QPair<QString, QString>> TTessaron::Win_Values() const
{
    const TTessaron &c = *this;
    QList<QPair<QString, QString>> out = {
        {QStringLiteral("Win_IsAutoMax"), QString::number(c.Win_IsAutoMax)},
        {QStringLiteral("Win_Width"), QString::number(c.Win_Width)},
        {QStringLiteral("Win_Height"), QString::number(c.Win_Height)},
        {QStringLiteral("Win_Left"), QString::number(c.Win_Left)},
        {QStringLiteral("Win_Top"), QString::number(c.Win_Top)},
    };
    for (const ShowParamKey &k : ShowParamKeys) {
        const QString key = QString::fromLatin1(k.key);
        // Only IsShowByCustomParam is renamed, to match its member name Win_IsShowByCustomParam.
        const QString name = key == QLatin1String("IsShowByCustomParam") ? QStringLiteral("Win_IsShowByCustomParam") : key;
        if (auto flag = std::get_if<bool TTessaron::*>(&k.member))
            out.append({name, QString::number(c.*(*flag))});
        else
            out.append({name, QString::number(static_cast<qint32>(c.*std::get<quint32 TTessaron::*>(k.member)))});
    }
    return out;
}
