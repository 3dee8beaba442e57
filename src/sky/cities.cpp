#include "sky/cities.h"

#include <dlfcn.h>

namespace sky {
namespace {

// libgeonames' C interface (geonames.h), declared here so that building
// needs neither it nor GLib's headers: a city is an opaque GVariant, the
// results a g_malloc'ed array of indices.
struct Geonames {
    int* (*QueryCitiesSync)(const char* query, int flags, unsigned* length, void* cancellable, void** error);
    int (*CityCount)();
    void* (*GetCity)(int index);
    void (*FreeCity)(void* city);
    const char* (*Name)(void* city);
    const char* (*State)(void* city);
    const char* (*Country)(void* city);
    const char* (*TimeZone)(void* city);
    double (*Latitude)(void* city);
    double (*Longitude)(void* city);
    void (*Free)(void* memory);
};

template <class Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Kept loaded when closed (RTLD_NODELETE): GLib does not take being unloaded.
bool Load(const char* library, Geonames& g) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return false;
    const bool bound =
        Bind(handle, "geonames_query_cities_sync", g.QueryCitiesSync) &&
        Bind(handle, "geonames_get_n_cities", g.CityCount) && Bind(handle, "geonames_get_city", g.GetCity) &&
        Bind(handle, "geonames_city_free", g.FreeCity) && Bind(handle, "geonames_city_get_name", g.Name) &&
        Bind(handle, "geonames_city_get_state", g.State) && Bind(handle, "geonames_city_get_country", g.Country) &&
        Bind(handle, "geonames_city_get_timezone", g.TimeZone) &&
        Bind(handle, "geonames_city_get_latitude", g.Latitude) &&
        Bind(handle, "geonames_city_get_longitude", g.Longitude) && Bind(handle, "g_free", g.Free);
    dlclose(handle);
    return bound;
}

std::string Text(const char* text) { return text ? text : ""; }

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

Checked<std::vector<City>> FindCities(std::string_view prefix, std::size_t limit, const char* library) {
    Geonames g{};
    if (!Load(library, g) || g.CityCount() <= 0) return Failed<std::vector<City>>(SkyError::NoCityList);
    const std::string query(Trimmed(prefix));
    if (query.empty()) return Failed<std::vector<City>>(SkyError::UnknownCity);
    unsigned count = 0;
    int* indices = g.QueryCitiesSync(query.c_str(), 0, &count, nullptr, nullptr);
    std::vector<City> cities;
    for (unsigned i = 0; i < count && cities.size() < limit; ++i) {
        void* city = g.GetCity(indices[i]);
        if (!city) continue;
        cities.push_back({Text(g.Name(city)), Text(g.State(city)), Text(g.Country(city)), Text(g.TimeZone(city)),
                          g.Latitude(city), g.Longitude(city)});
        g.FreeCity(city);
    }
    g.Free(indices);
    if (cities.empty()) return Failed<std::vector<City>>(SkyError::UnknownCity);
    return {cities};
}

}  // namespace sky
