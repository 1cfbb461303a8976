/*
 * Shows a prompter window and paints its cue, next cue and clock, each scaled to its own box.
 * PrompterView receives the model's records and applies flags, geometry, visibility and title to
 * the PrompterWidget; the control state is copied into the widget, which paints from that copy. A
 * paint carves the boxes out of the window, picks font sizes through FontMeasure and the text
 * fitting functions, then wraps and centres each text with DrawBlock. A close by the user travels
 * the other way: the widget refuses the event and PrompterView hands the close to the model.
 */
#include "platform/qt/PrompterView.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Input.h"
#include "platform/core/Prompter.h"
#include "platform/core/WinStyles.h"
#include "platform/core/WindowTable.h"
#include "platform/qt/ModelText.h"
#include "platform/qt/TopLevelGeometry.h"
#include "platform/text/TextFit.h"

namespace {

constexpr int MinPixelSize = 8;
// Parts of the window: the safe margin on each side, the clock's strip above
// and the next cue's below.
constexpr double MarginShare = 0.08;
constexpr double ClockShare = 0.12;
constexpr double NextShare = 0.25;

// COLORREF holds red in the low byte: 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ColorOf(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QColor Halfway(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

std::string Utf8Of(const std::string& modelText) { return FromModelText(modelText).toStdString(); }

// Measures with the real font, one metrics object per size.
class FontMeasure {
 public:
  explicit FontMeasure(const QString& face) : face_(face) {}

  QFont FontAt(int size) const {
    QFont font(face_);
    font.setPixelSize(std::max(size, 1));
    return font;
  }

  // The functions in the result refer to this object, so it must outlive them.
  TextMeasure Measure() {
    TextMeasure measure;
    measure.width = [this](std::string_view line, int size) {
      return Metrics(size).horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
    measure.lineHeight = [this](int size) { return Metrics(size).lineSpacing(); };
    return measure;
  }

 private:
  // A std::map keeps its elements in place, so a returned reference stays valid while other sizes
  // are added.
  const QFontMetricsF& Metrics(int size) {
    auto found = metrics_.find(size);
    if (found == metrics_.end()) found = metrics_.emplace(size, QFontMetricsF(FontAt(size))).first;
    return found->second;
  }

  QString face_;
  std::map<int, QFontMetricsF> metrics_;
};

}  // namespace

class PrompterWidget : public QWidget {
 public:
  explicit PrompterWidget(PrompterView& view) : view_(view) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

  void SetState(const PrompterState& state) {
    if (state.scriptGeneration != state_.scriptGeneration || state.look.face != state_.look.face) commonSize_ = -1;
    state_ = state;
    update();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The model decides whether it closes (and destroys this widget).
    event->ignore();
    view_.UserClosed();
  }

  void resizeEvent(QResizeEvent* event) override {
    commonSize_ = -1;
    QWidget::resizeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor background = ColorOf(state_.look.background);
    const QColor text = ColorOf(state_.look.text);
    // WA_OpaquePaintEvent stops Qt from clearing the widget first, so the whole of it has to be
    // filled here.
    painter.fillRect(rect(), background);
    // Mirror and flip turn the whole picture, as prompter glass and a
    // monitor mounted upside down need it.
    if (state_.look.mirror) {
      // Together these send x to width - x: in a window 800 wide, 100 is drawn at 700.
      painter.translate(width(), 0);
      painter.scale(-1, 1);
    }
    if (state_.look.flip) {
      painter.translate(0, height());
      painter.scale(1, -1);
    }
    QRectF area = rect();
    if (state_.look.margin) {
      area.adjust(width() * MarginShare, height() * MarginShare, -width() * MarginShare, -height() * MarginShare);
    }
    QRectF clockBox;
    QRectF nextBox;
    if (state_.look.clockShown) {
      // Each strip is a share of what is left at that point. A 1000 by 500 window with margins
      // leaves 840 by 420; the clock takes 50.4 of the height, the next cue a quarter of the
      // remaining 369.6, which is 92.4, and the cue keeps 277.2.
      clockBox = QRectF(area.left(), area.top(), area.width(), area.height() * ClockShare);
      area.setTop(clockBox.bottom());
    }
    if (state_.look.nextShown) {
      nextBox = QRectF(area.left(), area.bottom() - area.height() * NextShare, area.width(), area.height() * NextShare);
      area.setBottom(nextBox.top());
    }
    FontMeasure fonts(QString::fromStdString(state_.look.face));
    const TextMeasure measure = fonts.Measure();

    const std::string cue = Utf8Of(state_.text);
    int size = FitTextSize(cue, area.width(), area.height(), measure, MinPixelSize, MaxSize(area));
    // Taking the smaller of the two keeps the common size within what this cue's own fit allows.
    if (!state_.look.fitEach) size = std::min(size, CommonSize(area, measure));
    DrawBlock(painter, cue, size, area, state_.greyed ? Halfway(text, background) : text, fonts, measure);

    // An empty next cue leaves its strip blank but still reserved, so the cue's area does not
    // jump.
    if (state_.look.nextShown && !state_.next.empty()) {
      const std::string next = Utf8Of(state_.next);
      // Smaller than the cue, so the eye never takes it for the cue.
      const int nextSize = std::min(FitTextSize(next, nextBox.width(), nextBox.height(), measure, MinPixelSize,
                                                MaxSize(nextBox)),
                                    std::max(MinPixelSize, size * 6 / 10));
      DrawBlock(painter, next, nextSize, nextBox, Halfway(text, background), fonts, measure);
    }
    if (state_.look.clockShown && !state_.clock.empty()) {
      const std::string clock = Utf8Of(state_.clock);
      const int clockSize =
          FitTextSize(clock, clockBox.width(), clockBox.height(), measure, MinPixelSize, MaxSize(clockBox));
      DrawBlock(painter, clock, clockSize, clockBox, text, fonts, measure);
    }
  }

 private:
  // A box lower than the minimum still yields the minimum, so the upper limit never drops below
  // the lower one.
  static int MaxSize(const QRectF& box) { return std::max(MinPixelSize, static_cast<int>(box.height())); }

  // One size for the whole script, fitted once per script, window and font.
  int CommonSize(const QRectF& area, const TextMeasure& measure) {
    if (commonSize_ < 0) {
      std::vector<std::string> texts;
      texts.reserve(state_.script.size());
      for (const std::string& t : state_.script) texts.push_back(Utf8Of(t));
      commonSize_ = FitCommonSize(texts, area.width(), area.height(), measure, MinPixelSize, MaxSize(area));
    }
    return commonSize_;
  }

  static void DrawBlock(QPainter& painter, const std::string& text, int size, const QRectF& box, const QColor& color,
                        const FontMeasure& fonts, const TextMeasure& measure) {
    const WrappedText wrapped = WrapText(text, size, box.width(), measure);
    const double lineHeight = measure.lineHeight(size);
    // Centres the block: three lines of 50 in a box 300 high start 75 below its top. A block
    // taller than the box starts above it and is clipped at both ends.
    double y = box.top() + (box.height() - lineHeight * static_cast<double>(wrapped.lines.size())) / 2;
    painter.setFont(fonts.FontAt(size));
    painter.setPen(color);
    // Saved so that the clip does not outlast this block and cut off the next one.
    painter.save();
    painter.setClipRect(box);
    for (const std::string& line : wrapped.lines) {
      const QRectF lineBox(box.left(), y, box.width(), lineHeight);
      painter.drawText(lineBox, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8(line.c_str()));
      y += lineHeight;
    }
    painter.restore();
  }

  PrompterView& view_;
  PrompterState state_;
  // Negative means not fitted yet; CommonSize fills it in when next asked.
  int commonSize_ = -1;
};

PrompterView::PrompterView(HWND hwnd, ViewHost& host) : WindowView(hwnd, host) {
  window_ = new PrompterWidget(*this);
  SetWidget(window_);
}

void PrompterView::UserClosed() {
  // A close that arises while the model's state is being applied is not the user's, so it is not
  // sent back to the model.
  if (Host().Syncing()) return;
  InjectClose(Handle());
}

void PrompterView::ApplyStyle(const WindowRecord& record) {
  Qt::WindowFlags flags = Qt::Window | Qt::WindowDoesNotAcceptFocus;
  if ((record.style & WS_POPUP) != 0) {
    flags |= Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint;
  } else {
    flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
  }
  if ((record.exStyle & WS_EX_TOPMOST) != 0) flags |= Qt::WindowStaysOnTopHint;
  if (window_->windowFlags() == flags) return;
  const bool visible = window_->isVisible();
  window_->setWindowFlags(flags);
  // setWindowFlags hides a visible window, so it has to be shown again.
  if (visible) window_->show();
}

void PrompterView::ApplyGeometry(const WindowRecord& record) {
  const QRect content = ContentGeometry(record.rect, record.insets, 0);
  if (window_->geometry() != content) window_->setGeometry(content);
}

void PrompterView::ApplyVisible(const WindowRecord& record) {
  if ((record.style & WS_VISIBLE) == 0) {
    window_->hide();
    return;
  }
  if (window_->isVisible()) return;
  // Placed before it is shown, so that it appears at its proper spot.
  ApplyGeometry(record);
  window_->show();
  // Where the window manager leaves it alone, it is above the others.
  if ((record.style & WS_POPUP) != 0) window_->raise();
}

void PrompterView::ApplyText(const WindowRecord& record) { window_->setWindowTitle(FromModelText(record.text)); }

void PrompterView::ApplyControlState(const WindowRecord& record) { window_->SetState(record.control.prompter); }
