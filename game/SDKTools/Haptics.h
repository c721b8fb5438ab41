#pragma once
// Single impact pulses of the platform's haptics; no setting gates them.
class Haptics {
 public:
  static void HeavyImpact();
  static void MediumImpact();
};
