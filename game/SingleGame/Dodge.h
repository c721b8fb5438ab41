#pragma once
// A stand-alone flag kept in the preference store.
class Dodge {
 public:
  static bool loginNew();
  static void set_loginNew(bool value);
};
