// The resources by kind and numeric id. Ids are separate per kind (dialog
// 100 and string 100 can both exist). An id is registered once: a second
// registration of the same id is refused, so two resources can never quietly
// stand for one another. Invalid images and menu templates are refused too.
#pragma once

#include <map>
#include <string>

#include "platform/core/ResourceData.h"

class ResourceRegistry {
 public:
  bool AddDialog(UINT id, DialogTemplate dialog);
  bool AddMenu(UINT id, MenuTemplate menu);
  bool AddString(UINT id, std::string text);
  bool AddBitmap(UINT id, ImageResource bitmap);
  bool AddIcon(UINT id, ImageResource icon);

  // nullptr when the id is not registered.
  const DialogTemplate* FindDialog(UINT id) const;
  const MenuTemplate* FindMenu(UINT id) const;
  const std::string* FindString(UINT id) const;
  const ImageResource* FindBitmap(UINT id) const;
  const ImageResource* FindIcon(UINT id) const;

  void Clear();

 private:
  std::map<UINT, DialogTemplate> dialogs_;
  std::map<UINT, MenuTemplate> menus_;
  std::map<UINT, std::string> strings_;
  std::map<UINT, ImageResource> bitmaps_;
  std::map<UINT, ImageResource> icons_;
};
