#pragma once

#include <QDialog>

#include "export/exportsettings.h"
#include "maze/engine.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quillon {

// The plot's choices before it is written: upright, its scale or the sheet it
// is fitted to, outline or pen-plotter mode with the pen's width and speeds,
// and the size they give in millimetres. "Export..." asks for the file name,
// writes the plot and says what it asks of the plotter. Every choice is
// remembered for the next time as it is made.
class PlotExportDialog : public QDialog {
  Q_OBJECT

 public:
  PlotExportDialog(QWidget* parent, const MazeEngine& engine);

  // Shows the dialog with the user's last choices and the plot's size now.
  void Open();

  // The choices the controls hold.
  PlotSettings Settings() const;

  void ExportClick();

 private:
  void BuildControls();
  void ConnectControls();
  void ShowSettings(const PlotSettings& settings);
  void ChoiceChanged();
  void ShowSize();

  const MazeEngine& engine_;
  bool showing_ = false;  // filling the controls, not the user choosing

  QCheckBox* uprightCheck_ = nullptr;
  QRadioButton* scaleRadio_ = nullptr;
  QDoubleSpinBox* scaleSpin_ = nullptr;
  QRadioButton* fitRadio_ = nullptr;
  QComboBox* sheetCombo_ = nullptr;
  QDoubleSpinBox* sheetWidthSpin_ = nullptr;
  QDoubleSpinBox* sheetHeightSpin_ = nullptr;
  QDoubleSpinBox* marginSpin_ = nullptr;
  QComboBox* modeCombo_ = nullptr;
  QDoubleSpinBox* penWidthSpin_ = nullptr;
  QDoubleSpinBox* penSpeedSpin_ = nullptr;
  QDoubleSpinBox* travelSpeedSpin_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QLabel* reportLabel_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace quillon
