// The gallery's pages register themselves; main.cpp knows none of them by name.
#pragma once

#include <korvane/korvane.h>

#include <string>
#include <vector>

struct DemoPage {
  const char *name;  // file stem of the screenshot: <name>.png
  const char *title; // notebook tab
  int order;         // position in the notebook
  GtkWidget *(*build) ();
  // Writes the page's PostScript into `dir`; returns the file names written.
  std::vector<std::string> (*export_files) (GtkWidget *page, const std::string &dir);
};

struct DemoRegistrar {
  explicit DemoRegistrar (const DemoPage &page);
};

const std::vector<DemoPage> &demo_pages ();
