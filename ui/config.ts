// Build-time settings (written out in full so the build can replace them); an unset
// or empty variable falls back to the local demo service.
export const API_BASE_URL: string = import.meta.env.VITE_API_BASE_URL || 'http://127.0.0.1:8765/api';
export const WS_BASE_URL: string = import.meta.env.VITE_WS_BASE_URL || 'ws://127.0.0.1:8765';
export const CHART_SCRIPT_URL: string = import.meta.env.VITE_CHART_SCRIPT_URL || 'https://s3.tradingview.com/tv.js';

// The app's version, from the shell's build description.
export const APP_VERSION: string = __APP_VERSION__;
