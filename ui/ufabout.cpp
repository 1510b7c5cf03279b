/*
 * Builds the about window by hand from labels, pictures and tool buttons placed at absolute
 * coordinates on a fixed-size window, each given an object name. Its three buttons are wired to
 * slots that open the maker's home page, open the forum page, or close the window. Opening a page
 * falls back to putting the address on the clipboard and showing an error when no browser starts.
 * ShowAbove either shows the window on its own or makes it owned by another window and keeps it
 * above that one.
 */
#include "ui/ufabout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

#include "artwork/icons.h"
#include "ui/errorbox.h"
#include "ui/fOpen.h"
#include "ui/makerinfo.h"
#include "ui/windowshow.h"

namespace quillon {
namespace {

// A pointSize of 0 (the default) keeps the inherited font; any positive value replaces only the
// point size. adjustSize runs after the move, so the top-left corner is fixed and the width
// follows the text.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                 int pointSize = 0) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  if (pointSize > 0) {
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
  }
  label->move(at);
  label->adjustSize();
  return label;
}

// The given rectangle, not the image, sets the label's size, and the image is centred inside it.
QLabel* AddPicture(QWidget* parent, const char* name, const QImage& picture, const QRect& at) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(QPixmap::fromImage(picture));
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(at);
  return label;
}

// Every button sits on the same row at y 320 with the same 105×57 size, so only `left` differs:
// lefts 16, 136 and 256 leave 15-pixel gaps (16 + 105 = 121, and 136 − 121 = 15).
QToolButton* AddButton(QWidget* parent, const char* name, const QString& caption, IconKind icon,
                       int left) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setIcon(ButtonIcon(icon));
  button->setIconSize(QSize(28, 28));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setGeometry(left, 320, 105, 57);
  return button;
}

}  // namespace

// Customising the hints and asking only for a title and a close button leaves out the minimise and
// maximise buttons.
Tfabout::Tfabout(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fabout"));
  setWindowTitle(QStringLiteral("About"));
  setWindowIcon(ProgramIcon());
  // The size is fixed because every child has absolute coordinates and no layout would move them
  // if the window were resized.
  setFixedSize(376, 392);

  AddLabel(this, "Label1", QString::fromLatin1(maker::kProductName), {24, 8}, 32);
  AddLabel(this, "Label2", QStringLiteral("Version  2026"), {88, 48}, 24);
  AddPicture(this, "Image2", ProductPicture(), QRect(40, 96, 121, 161));
  AddPicture(this, "Image1", ProgramPicture(), QRect(184, 96, 73, 73));
  AddLabel(this, "Label7", QString::fromLatin1(maker::kMakerName), {176, 160}, 16);
  AddLabel(this, "Label3", QStringLiteral("Released Apr. 2026"), {176, 200});
  AddLabel(this, "Label5", QString::fromLatin1(maker::kWebSite), {176, 232});
  AddLabel(this, "Label8", QStringLiteral("If you have any question, or suggestion,"), {40, 264});
  AddLabel(this, "Label9",
           QStringLiteral("contact me:  ") + QString::fromLatin1(maker::kContactMail), {40, 280});

  auto* web =
      AddButton(this, "Button_web", QStringLiteral("Visit Homepage"), IconKind::WebSite, 16);
  auto* bbs = AddButton(this, "Button_bbs", QStringLiteral("Visit Forum"), IconKind::Forum, 136);
  auto* close = AddButton(this, "Button_close", QStringLiteral("Close"), IconKind::Close, 256);
  connect(web, &QToolButton::clicked, this, &Tfabout::Button_webClick);
  connect(bbs, &QToolButton::clicked, this, &Tfabout::Button_bbsClick);
  connect(close, &QToolButton::clicked, this, &Tfabout::Button_closeClick);
}

// With no owner the window is shown as it stands; with an owner it is first reparented and tied
// above that owner.
void Tfabout::ShowAbove(QWidget* owner) {
  if (owner == nullptr) {
    ShowInFront(this);
    return;
  }
  ShowOwnedBy(this, owner);
}

// When TMisc::Open reports success nothing more happens; on failure the address is copied first,
// so the error message can say it is already on the clipboard.
void Tfabout::OpenPage(const QString& address) {
  if (TMisc::Open(address)) {
    return;
  }
  // The clipboard may be null, and then only the error is shown.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(address);
  }
  ShowError(this, QStringLiteral("No web browser could be started to open %1.\n"
                                 "The address is on the clipboard: paste it into a browser.")
                      .arg(address));
}

void Tfabout::Button_webClick() {
  OpenPage(QString::fromLatin1(maker::kWebSite));
}

void Tfabout::Button_bbsClick() {
  OpenPage(QString::fromLatin1(maker::kForumPage));
}

void Tfabout::Button_closeClick() {
  close();
}

}  // namespace quillon
