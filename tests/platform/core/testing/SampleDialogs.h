// Dialog templates and dialog classes for the core's tests.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Afx.h"

constexpr UINT kSampleDialogId = 900;

// Registers the sample template (a modal-frame dialog of 200 x 100 dialog
// units with an edit 1005, OK, Cancel, a combo box 1009 and a label 1010);
// the destructor clears the resources again.
class SampleResources {
 public:
  SampleResources();
  ~SampleResources();
  SampleResources(const SampleResources&) = delete;
  SampleResources& operator=(const SampleResources&) = delete;
};

class SampleDialog : public CDialog {
 public:
  SampleDialog() : CDialog(kSampleDialogId) {}

  BOOL OnInitDialog() override;
  void OnTimer(UINT_PTR id);

  int initCalls = 0;
  UINT timerPeriod = 0;                        // armed by OnInitDialog when nonzero
  std::vector<DWORD> ticks;                    // WM_TIMER arrivals
  std::function<void(SampleDialog&)> onTick;   // run at each tick

 protected:
  const DispatchTable* GetDispatchTable() const override;
};

// A dialog that, like the main window, ignores Enter and Escape (OnOK and
// OnCancel do nothing) and ends only when closed.
class CloseOnlyDialog : public SampleDialog {
 public:
  void OnOK() override { ++okCalls; }
  void OnCancel() override { ++cancelCalls; }
  void OnClose();

  int okCalls = 0;
  int cancelCalls = 0;
  int closeCalls = 0;

 protected:
  const DispatchTable* GetDispatchTable() const override;
};
