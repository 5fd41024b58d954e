// tripconf-cli catalogue: the model name, capabilities and protocol entries of one device as JSON.
#include "catalogues/catalogue_context.h"
#include "cli/catalogue_args.h"
#include "cli/json_out.h"

namespace tc::cli {

namespace {

// Builds the JSON of one protocol entry; the index is the entry's position in the catalogue list,
// which the caller passes in from its loop.
JsonObject EntryJson(int index, const TProtBase& entry) {
    JsonArray params;
    for (uint8_t id : entry.ParamIds)
        params.add(int(id));
    JsonArray systems;
    for (uint8_t id : entry.SystemIds)
        systems.add(int(id));
    JsonArray options;
    for (size_t slot = 0; slot < entry.Options.size(); ++slot) {
        const TProtOption& option = entry.Options[slot];
        // Slots without a caption are left out, but the kept ones keep their own slot number, so a
        // gap in the "slot" values marks an empty slot.
        if (option.Caption.isEmpty()) continue;
        JsonArray items;
        // Only the first Count items are listed; mid stops at the end of the list, so a Count
        // larger than the list gives every item.
        for (const QString& item : option.Items.mid(0, option.Count))
            items.add(item);
        options.add(JsonObject().add("slot", int(slot)).add("caption", option.Caption).add("items", items));
    }
    JsonObject flags;
    // Each flag field carries either a pointer to a bool member or a pointer to a numeric member;
    // a non-null flag pointer selects the bool, otherwise the number is written as an int.
    for (const TProtFlagField& f : ProtFlagFields()) {
        if (f.flag)
            flags.add(f.name, entry.*(f.flag));
        else
            flags.add(f.name, int(entry.*(f.number)));
    }
    return JsonObject()
        .add("index", index)
        .add("name", entry.Name)
        .add("code", int(entry.Code))
        .add("faultFormat", int(entry.FaultCodeFormat))
        .add("paramIds", params)
        .add("systemIds", systems)
        .add("options", options)
        .add("flags", flags);
}

int Run(const Args& args) {
    const CatalogueArgs device = ReadCatalogueArgs(args);
    const TCatalogueContext catalogues = TCatalogueContext::For(device.modelCode, device.variant);

    JsonArray caps;
    for (const QString& name : catalogues.Caps().SetNames())
        caps.add(name);
    JsonArray protocols;
    // Entries are numbered 0 to Count()-1, the same index EntryJson writes as "index".
    for (int i = 0; i < catalogues.Prots().Count(); ++i)
        protocols.add(EntryJson(i, *catalogues.Prots().Items(i)));
    JsonObject out;
    out.add("modelCode", int(device.modelCode))
        .add("variant", int(device.variant))
        .add("modelName", catalogues.Caps().ModelName)
        .add("caps", caps)
        .add("protocols", protocols);
    Out(out.text() + '\n');
    return 0;
}

const bool registered = Register({"catalogue", "catalogue --model CODE --variant V [--lang en|ru]", Run});

} // namespace

} // namespace tc::cli
