/*
 * Builds a dialog of plot choices, stores them in the user settings as they change, and writes a
 * plot file through the main window's queued file writing. ShowSettings fills the controls from
 * stored settings, Settings reads them back, and every control's change goes through
 * ChoiceChanged. ChoiceChanged stores the choices and calls ShowSize, which lays the plot out
 * again and enables or disables controls. Open must run ShowSettings before ShowSize so that the
 * size shown matches the stored choices. ExportClick builds the plot in the main window's staging
 * engine from the cell picture, and swaps that engine's state in only after the file is written.
 */
#include "ui/plotexportdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "export/exportsettingsstore.h"
#include "export/plotfile.h"
#include "export/textfile.h"
#include "maze/failure.h"
#include "render/renderer.h"
#include "ui/Unit1.h"
#include "ui/backgroundwork.h"
#include "ui/commandbutton.h"
#include "ui/errorbox.h"
#include "ui/filedialogs.h"
#include "ui/folders.h"
#include "ui/rememberedfolders.h"
#include "ui/ufMainCrop.h"
#include "ui/usersettings.h"
#include "ui/windowset.h"

namespace quillon {
namespace {

const QString kCustomSheet = QStringLiteral("custom");
const QString kExportPlotKind = QStringLiteral("export plot");

// Gives the control its object name and hands back the same pointer, so a control can be built and
// named in one expression.
template <typename Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// With keyboard tracking off, valueChanged is emitted only when typing ends (Enter or focus loss),
// so a keystroke does not store settings and lay the plot out again.
QDoubleSpinBox* NumberBox(const char* name, double low, double high, int decimals,
                          const QString& suffix) {
  auto* box = Named(new QDoubleSpinBox, name);
  box->setRange(low, high);
  box->setDecimals(decimals);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);
  return box;
}

// Lays the widgets out left to right with no margins; the stretch at the end keeps them packed to
// the left.
QWidget* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) {
    layout->addWidget(widget);
  }
  layout->addStretch();
  return row;
}

}  // namespace

PlotExportDialog::PlotExportDialog(QWidget* parent, const MazeEngine& engine)
    : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("PlotExportDialog"));
  setWindowTitle(QStringLiteral("Export Plot"));
  BuildControls();
  ConnectControls();
}

void PlotExportDialog::BuildControls() {
  using L = ExportLimits;
  uprightCheck_ = Named(new QCheckBox(QStringLiteral("Upright: the plot looks like the picture")),
                        "uprightCheck");
  scaleRadio_ = Named(new QRadioButton(QStringLiteral("Scale")), "scaleRadio");
  scaleSpin_ = NumberBox("scaleSpin", L::kMinMmPerPixel, L::kMaxMmPerPixel, 3,
                         QStringLiteral(" mm per pixel"));
  fitRadio_ = Named(new QRadioButton(QStringLiteral("Fit to sheet")), "fitRadio");
  sheetCombo_ = Named(new QComboBox, "sheetCombo");
  for (const char* key : {"a4", "a3", "a2", "a1", "a0", "letter"}) {
    // Each of these keys names a standard sheet, so the parse result is used without a check; the
    // key is kept as item data for findData and Settings.
    const Sheet sheet = *ParseSheet(QString::fromLatin1(key));
    sheetCombo_->addItem(sheet.name, QString::fromLatin1(key));
  }
  // This entry's data is what makes ShowSize show the width and height boxes and makes Settings
  // parse them.
  sheetCombo_->addItem(QStringLiteral("Custom"), kCustomSheet);
  sheetWidthSpin_ = NumberBox("sheetWidthSpin", 10, 10000, 1, QStringLiteral(" mm"));
  sheetHeightSpin_ = NumberBox("sheetHeightSpin", 10, 10000, 1, QStringLiteral(" mm"));
  marginSpin_ = NumberBox("marginSpin", 0, L::kMaxMarginMm, 1, QStringLiteral(" mm margins"));
  // Item order matters: Settings and ShowSettings read index 1 as pen mode and index 0 as outline.
  modeCombo_ = Named(new QComboBox, "modeCombo");
  modeCombo_->addItem(QStringLiteral("Outlines: every wall outlined"));
  modeCombo_->addItem(QStringLiteral("Pen plotter: walls filled, strokes ordered"));
  penWidthSpin_ =
      NumberBox("penWidthSpin", L::kMinPenWidthMm, L::kMaxPenWidthMm, 2, QStringLiteral(" mm"));
  penSpeedSpin_ =
      NumberBox("penSpeedSpin", L::kMinSpeedMmPerS, L::kMaxSpeedMmPerS, 0, QStringLiteral(" mm/s"));
  travelSpeedSpin_ = NumberBox("travelSpeedSpin", L::kMinSpeedMmPerS, L::kMaxSpeedMmPerS, 0,
                               QStringLiteral(" mm/s"));
  sizeLabel_ = Named(new QLabel, "sizeLabel");
  sizeLabel_->setWordWrap(true);
  reportLabel_ = Named(new QLabel, "reportLabel");
  reportLabel_->setWordWrap(true);
  exportButton_ = Named(new QPushButton(QStringLiteral("Export...")), "exportButton");
  exportButton_->setDefault(true);
  closeButton_ = Named(new QPushButton(QStringLiteral("Close")), "closeButton");

  auto* form = new QFormLayout;
  form->addRow(uprightCheck_);
  form->addRow(scaleRadio_, scaleSpin_);
  form->addRow(fitRadio_, Row({sheetCombo_, sheetWidthSpin_, sheetHeightSpin_}));
  // An empty label lines the margin box up under the sheet controls.
  form->addRow(QString(), marginSpin_);
  form->addRow(QStringLiteral("Mode"), modeCombo_);
  form->addRow(QStringLiteral("Pen width"), penWidthSpin_);
  form->addRow(QStringLiteral("Pen speed"),
               Row({penSpeedSpin_, new QLabel(QStringLiteral("down")), travelSpeedSpin_,
                    new QLabel(QStringLiteral("up"))}));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(sizeLabel_);
  layout->addWidget(reportLabel_);
  layout->addWidget(Row({exportButton_, closeButton_}));
}

void PlotExportDialog::ConnectControls() {
  // Every control below reports through this one lambda, so any change stores the settings and
  // refreshes the size.
  const auto changed = [this] { ChoiceChanged(); };
  connect(uprightCheck_, &QCheckBox::toggled, this, changed);
  connect(scaleRadio_, &QRadioButton::toggled, this, changed);
  connect(fitRadio_, &QRadioButton::toggled, this, changed);
  connect(sheetCombo_, &QComboBox::currentIndexChanged, this, changed);
  connect(modeCombo_, &QComboBox::currentIndexChanged, this, changed);
  for (QDoubleSpinBox* box : {scaleSpin_, sheetWidthSpin_, sheetHeightSpin_, marginSpin_,
                              penWidthSpin_, penSpeedSpin_, travelSpeedSpin_}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, changed);
  }
  connect(exportButton_, &QPushButton::clicked, this, &PlotExportDialog::ExportClick);
  // Close only rejects the dialog; the choices were already stored as they were made.
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void PlotExportDialog::Open() {
  // Fills the controls first, then works out the size from them, then shows the dialog
  // window-modal without blocking.
  ShowSettings(ReadExportSettings(UserSettings()).plot);
  reportLabel_->clear();
  ShowSize();
  open();
}

void PlotExportDialog::ShowSettings(const PlotSettings& settings) {
  // Setting the controls below emits their change signals; while this flag is set ChoiceChanged
  // ignores them, so half-filled controls are never written back to the settings.
  showing_ = true;
  uprightCheck_->setChecked(settings.upright);
  scaleSpin_->setValue(settings.mmPerPixel);
  (settings.fitSheet ? fitRadio_ : scaleRadio_)->setChecked(true);
  // With no sheet stored, the sheet controls still show A4, so switching to Fit to sheet starts
  // from a real sheet.
  const Sheet sheet = settings.fitSheet.value_or(*ParseSheet(QStringLiteral("a4")));
  const int standard = sheetCombo_->findData(SheetKey(sheet));
  // When findData gives -1 because no item carries this sheet's key, Custom is selected and the
  // boxes below hold the sheet's size.
  sheetCombo_->setCurrentIndex(standard >= 0 ? standard : sheetCombo_->findData(kCustomSheet));
  // The width and height are set for standard sheets too, although ShowSize hides them then.
  sheetWidthSpin_->setValue(sheet.widthMm);
  sheetHeightSpin_->setValue(sheet.heightMm);
  marginSpin_->setValue(settings.marginMm);
  modeCombo_->setCurrentIndex(settings.mode == PlotMode::Pen ? 1 : 0);
  penWidthSpin_->setValue(settings.penWidthMm);
  penSpeedSpin_->setValue(settings.penSpeedMmPerS);
  travelSpeedSpin_->setValue(settings.travelSpeedMmPerS);
  showing_ = false;
}

PlotSettings PlotExportDialog::Settings() const {
  PlotSettings settings;
  settings.upright = uprightCheck_->isChecked();
  settings.mmPerPixel = scaleSpin_->value();
  // fitSheet stays empty unless Fit to sheet is chosen; ShowSize uses an empty fitSheet to mean
  // the scale applies.
  if (fitRadio_->isChecked()) {
    const QString key = sheetCombo_->currentData().toString();
    // A custom sheet is rebuilt as "WxH" text from its boxes and parsed like a stored key; for
    // example, 420 and 297 give "420x297".
    settings.fitSheet = key == kCustomSheet ? ParseSheet(QStringLiteral("%1x%2")
                                                             .arg(sheetWidthSpin_->value())
                                                             .arg(sheetHeightSpin_->value()))
                                            : ParseSheet(key);
  }
  settings.marginMm = marginSpin_->value();
  settings.mode = modeCombo_->currentIndex() == 1 ? PlotMode::Pen : PlotMode::Outline;
  settings.penWidthMm = penWidthSpin_->value();
  settings.penSpeedMmPerS = penSpeedSpin_->value();
  settings.travelSpeedMmPerS = travelSpeedSpin_->value();
  return settings;
}

void PlotExportDialog::ChoiceChanged() {
  // Signals raised while ShowSettings fills the controls are not the user's choices.
  if (showing_) {
    return;
  }
  // Stored at once, so the next Open shows this choice even when the dialog is only closed.
  WritePlotSettings(UserSettings(), Settings());
  ShowSize();
  // The status line tells the plot's size too.
  Windows().Form1->UpdateMazeFacts();
}

// The sheet's own boxes only matter for a sheet of the user's own, the pen's
// width only in pen mode.
void PlotExportDialog::ShowSize() {
  const PlotSettings settings = Settings();
  const bool custom = sheetCombo_->currentData().toString() == kCustomSheet;
  // The scale box is usable only while no sheet is chosen, and the sheet list and margin only
  // while one is.
  scaleSpin_->setEnabled(!settings.fitSheet);
  sheetCombo_->setEnabled(settings.fitSheet.has_value());
  sheetWidthSpin_->setVisible(custom);
  sheetHeightSpin_->setVisible(custom);
  marginSpin_->setEnabled(settings.fitSheet.has_value());
  penWidthSpin_->setEnabled(settings.mode == PlotMode::Pen);
  try {
    // LayoutPlot or DescribePenFit can throw Failure for choices that give no plot; the catch
    // below then shows the message in place of a size.
    const PlotLayout layout = LayoutPlot(engine_.dims, settings);
    const QString penFit = DescribePenFit(engine_.dims, layout, settings);
    sizeLabel_->setText(DescribePlotSize(layout) +
                        (penFit.isEmpty() ? QString() : QLatin1Char('\n') + penFit));
    // The text turns red when the plot is larger than A0 or there is a pen-fit note, but export
    // stays allowed.
    const bool warn = layout.LargerThan(SheetA0()) || !penFit.isEmpty();
    sizeLabel_->setStyleSheet(warn ? QStringLiteral("color: #b00020;") : QString());
    exportButton_->setEnabled(true);
  } catch (const Failure& failure) {
    sizeLabel_->setText(QString::fromStdString(failure.what()));
    sizeLabel_->setStyleSheet(QStringLiteral("color: #b00020;"));
    // Export is possible only while the last layout succeeded.
    exportButton_->setEnabled(false);
  }
}

// The plot is made from the tones of the cell picture, in the staging engine;
// they reach the maze with the plot once it is written.
void PlotExportDialog::ExportClick() {
  RunButtonCommand(exportButton_, this, [this] {
    TForm1* form = Windows().Form1;
    // If a plot write has been requested and is not yet done, another click does nothing.
    if (form->Work().IsBusyWith(kExportPlotKind)) {
      return;
    }
    const PlotSettings settings = Settings();
    const SaveFileRequest request{QStringLiteral("Export Plot"),
                                  StartFolderFor(file_kind::kPlot, Folders().projectsFolderPath),
                                  QStringLiteral("PLT (*.plt)"), QStringLiteral("plt")};
    // The user cancelling the dialog ends the command with nothing changed.
    const std::optional<QString> path = CurrentFileDialogs().SaveFileName(this, request);
    if (!path) {
      return;
    }
    RememberFolderOf(file_kind::kPlot, *path);
    reportLabel_->clear();
    const QList<ProtectedInput> inputs = Windows().fmaincrop->LoadedPhotoFile();
    form->RequestFileWrite(
        kExportPlotKind, *path, inputs,
        [this, form, path = *path, settings, inputs]() -> TForm1::FileWriting {
          // The outer lambda runs when the request's turn comes and copies the cell picture then,
          // so edits made before that turn are in the plot.
          const QImage cells = form->cellPicture();
          return [this, form, path, settings, inputs, cells](const ProgressCallback& progress) {
            ReportProgress(progress, 0);
            MazeEngine& staged = form->StagingEngine();
            // The live engine is copied into the staging engine and only the copy gets the new
            // tones, so the maze shown stays as it was while the plot is built.
            CopyMazeState(Engine(), staged);
            BuildToneMapFromPicture(cells, staged.dims, staged.tones);
            // Building takes most of the time; writing the rest.
            const Plot plot = BuildPlot(staged, settings, ProgressPart(progress, 0, 80));
            WriteTextFile(path, plot.bytes, inputs, ProgressPart(progress, 80, 100));
            const QString report =
                QStringLiteral("Written %1.\n%2")
                    .arg(QFileInfo(path).fileName(), DescribePlotStats(plot.stats, settings));
            // Runs only once the file is written; if building or writing throws, this is never
            // reached and the live engine keeps its old tones. Swapping moves the staged state
            // into the live engine and leaves the old state in the staging engine.
            return ApplyWork([this, form, report] {
              SwapMazeState(Engine(), form->StagingEngine());
              reportLabel_->setText(report);
            });
          };
        });
  });
}

}  // namespace quillon
