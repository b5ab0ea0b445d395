#pragma once

#include <QString>

// The item listing and the recipe printout run from a window and shown as the user chose: in the
// preview, printed from it, or written to an HTML or RTF file while the preview shows it.
namespace vesk::listings {

// The output lists of the listing windows, in their order (an item setup's N8, a recipe setup's N5).
enum class ListingOutput { Screen = 0, Printer = 1, File = 2 };

struct ListingRunRequest {
    qint32 setupNumber = 0;
    // The calling window's current item or recipe, its record number as text; empty when it has none.
    QString current{};
    ListingOutput output = ListingOutput::Screen;
    QString callerCaption{};
    // The preview's title: "Recipe..." sets the narrow lines of the recipe printout.
    QString title{};
};

// What a listing's job does, the company's name following it ("printing a listing of"): every
// listing, of items, recipes or a supporting table, is one job on the active company.
QString printingAListing();

// Runs the item file listing of the setup under the progress window on the active company and shows
// it; false when nothing was shown (the run was refused, or no export file was chosen).
bool ShowItemFileListing(const ListingRunRequest& request);
// The same for the recipe printout.
bool ShowRecipeListing(const ListingRunRequest& request);

} // namespace vesk::listings
