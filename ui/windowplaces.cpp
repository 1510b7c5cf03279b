/*
 * Places windows by choosing a centre point and clamping the result into the screen's free area.
 * PlaceOnScreen holds the shared arithmetic. CentreOn and WindowPlaceKeeper give it the owner's
 * frame centre, and the keeper also stores the window's centre offset from the owner in
 * UserSettings on hide and applies it on the first show. The main window instead stores Qt's
 * saved-geometry data, with a fallback to a default size centred on the screen.
 */
#include "ui/windowplaces.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/usersettings.h"

namespace quillon {

namespace {

const QString kMainGeometryKey = QStringLiteral("windows/main/geometry");

// Falls back to the primary screen. When there is no screen at all the result is an empty
// rectangle, which PlaceOnScreen takes to mean no clamping.
QRect ScreenAreaOf(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// A hidden window has no known frame yet, so its client geometry stands in for it.
QRect FrameOf(const QWidget* window) {
  return window->isVisible() ? window->frameGeometry() : window->geometry();
}

}  // namespace

QRect PlaceOnScreen(QSize size, QPoint centre, QPoint offset, const QRect& screen) {
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(centre + offset);
  if (screen.isEmpty()) {
    return placed;
  }
  // With a screen 1920 wide from x 0, a window 400 wide placed at left 1700 becomes min(1700,
  // 1520) = 1520. A window wider than the screen gets a negative bound, and max then keeps its
  // left edge on the screen.
  const int left =
      std::max(screen.left(), std::min(placed.left(), screen.right() + 1 - size.width()));
  const int top =
      std::max(screen.top(), std::min(placed.top(), screen.bottom() + 1 - size.height()));
  placed.moveTopLeft(QPoint(left, top));
  return placed;
}

void CentreOn(QWidget* window, QWidget* owner) {
  if (owner == nullptr) {
    return;
  }
  const QRect area = PlaceOnScreen(FrameOf(window).size(), FrameOf(owner->window()).center(),
                                   QPoint(0, 0), ScreenAreaOf(owner));
  window->move(area.topLeft());
}

WindowPlaceKeeper::WindowPlaceKeeper(QWidget* window, QWidget* owner)
    : QObject(window), window_(window), owner_(owner) {
  window->installEventFilter(this);
}

QString WindowPlaceKeeper::OffsetKey(const QWidget* window) {
  return QStringLiteral("windows/%1/offset").arg(window->objectName());
}

// Always forwards to the base filter, so Show and Hide still reach the window.
bool WindowPlaceKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::Show) {
      PlaceAtFirstShow();
    } else if (event->type() == QEvent::Hide) {
      Remember();
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowPlaceKeeper::PlaceAtFirstShow() {
  // placed_ is set before the move, so later shows in the same run leave the window where it was.
  // With no owner the window is never placed, and Remember then stores nothing either.
  if (placed_ || owner_ == nullptr) {
    return;
  }
  placed_ = true;
  // With nothing stored, the offset (0, 0) centres the window on its owner.
  const QPoint offset = UserSettings().value(OffsetKey(window_), QPoint(0, 0)).toPoint();
  const QRect area = PlaceOnScreen(FrameOf(window_).size(), FrameOf(owner_->window()).center(),
                                   offset, ScreenAreaOf(owner_));
  window_->move(area.topLeft());
}

void WindowPlaceKeeper::Remember() {
  if (!placed_ || owner_ == nullptr) {
    return;
  }
  // Storing the difference between centres makes the window follow the main window when that one
  // moves between runs.
  const QPoint offset = FrameOf(window_).center() - FrameOf(owner_->window()).center();
  UserSettings().setValue(OffsetKey(window_), offset);
}

void RestoreMainWindowPlace(QWidget* main, QSize defaultSize) {
  const QByteArray saved = UserSettings().value(kMainGeometryKey).toByteArray();
  // restoreGeometry returns false for unusable data, and the code then falls through to the
  // default placement.
  if (!saved.isEmpty() && main->restoreGeometry(saved)) {
    // Qt has fitted the saved place to the screens there are now.
    return;
  }
  const QRect screen = ScreenAreaOf(main);
  if (screen.isEmpty()) {
    main->resize(defaultSize);
    return;
  }
  // The window system's frame is not known before the first show: room is
  // left for a title bar above the window and a border below it.
  constexpr int kTitleAllowance = 32;
  constexpr int kBorderAllowance = 8;
  const QRect room = screen.adjusted(0, kTitleAllowance, 0, -kBorderAllowance);
  // On a free area 1080 high the room is 1040, so a default 900 high is kept whole; a minimum size
  // larger than the room still wins.
  const QSize size(std::max(main->minimumWidth(), std::min(defaultSize.width(), room.width())),
                   std::max(main->minimumHeight(), std::min(defaultSize.height(), room.height())));
  main->setGeometry(PlaceOnScreen(size, room.center(), QPoint(0, 0), room));
}

void RememberMainWindowPlace(const QWidget* main) {
  UserSettings().setValue(kMainGeometryKey, main->saveGeometry());
}

}  // namespace quillon
