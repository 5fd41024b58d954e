// Keeps the window library non-empty until its first windows land; delete then.
namespace tc {
int GuiLibraryPlaceholder() { return 0; }
}
