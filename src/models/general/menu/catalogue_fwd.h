/*
 * Names the shared catalogue records without defining them and gives each a shared_ptr alias.
 * Headers that merely hold or pass these pointers can include this instead of the full
 * definitions, which lets records refer to each other without circular includes. Code that creates
 * a record or reaches into it still needs the full definition.
 */
#pragma once

// Forward declarations of the catalogue records that are shared (compared by identity).

#include <memory>

struct Menu;
struct MenuMenuCategory;
struct MenuMenuItem;
struct MenuItem;
struct MenuItemModifierGroup;
struct MenuItemVariantGroup;
struct MenuItemPrinter;
struct VariantGroup;
struct VariantItem;
struct ComboSection;
struct ComboItem;
struct MenuMenuItemPrice;

using MenuPtr = std::shared_ptr<Menu>;
using MenuMenuCategoryPtr = std::shared_ptr<MenuMenuCategory>;
using MenuMenuItemPtr = std::shared_ptr<MenuMenuItem>;
using MenuItemPtr = std::shared_ptr<MenuItem>;
using MenuItemModifierGroupPtr = std::shared_ptr<MenuItemModifierGroup>;
using MenuItemVariantGroupPtr = std::shared_ptr<MenuItemVariantGroup>;
using MenuItemPrinterPtr = std::shared_ptr<MenuItemPrinter>;
using VariantGroupPtr = std::shared_ptr<VariantGroup>;
using VariantItemPtr = std::shared_ptr<VariantItem>;
using ComboSectionPtr = std::shared_ptr<ComboSection>;
using ComboItemPtr = std::shared_ptr<ComboItem>;
using MenuMenuItemPricePtr = std::shared_ptr<MenuMenuItemPrice>;
