-- The links' addresses, by entry, platform, edition and language.
Urls = {
  { Name = "project_site", Platform = "Win32Url", Version = "se", Language = "english", URL = "https://example.org/pz2" },
  { Name = "project_site", Platform = "Win32Url", Version = "ce", Language = "english", URL = "https://example.org/pz2" },
  { Name = "sample_notes", Platform = "Win32Url", Version = "se", Language = "english",
    URL = "https://example.org/pz2/sample" },
  { Name = "sample_notes", Platform = "Win32Url", Version = "ce", Language = "english",
    URL = "https://example.org/pz2/sample" },
  { Name = "engine_docs", Platform = "Win32Url", Version = "se", Language = "english", URL = "https://example.org/pz2/docs" },
  { Name = "engine_docs", Platform = "Win32Url", Version = "ce", Language = "english", URL = "https://example.org/pz2/docs" },
}
