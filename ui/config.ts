import { channelAddress, checkServiceAddress } from './api/serviceAddress';

// Build-time settings (written out in full so the build can replace them); an unset
// or empty variable falls back to the local demo service.
export const API_BASE_URL: string = import.meta.env.VITE_API_BASE_URL || 'http://127.0.0.1:8765/api';
export const WS_BASE_URL: string = import.meta.env.VITE_WS_BASE_URL || 'ws://127.0.0.1:8765';
export const CHART_SCRIPT_URL: string = import.meta.env.VITE_CHART_SCRIPT_URL || 'https://s3.tradingview.com/tv.js';

// The app's version, from the shell's build description.
export const APP_VERSION: string = __APP_VERSION__;

/** The service the build names: its API root without "/api". */
export const BUILD_SERVICE_ADDRESS = API_BASE_URL.replace(/\/+$/, '').replace(/\/api$/, '');

/** Where the user's choice of service is kept in the web view's profile. */
const CHOSEN_SERVICE = 'service_address';

/** The address chosen at sign-in, checked again: an entry that no longer passes is ignored. */
function chosenService(): string | undefined {
  const check = checkServiceAddress(localStorage.getItem(CHOSEN_SERVICE) ?? '');
  return check.ok ? check.address : undefined;
}

/** Nothing keeps the build's service. */
export function storeChosenService(address: string | undefined): void {
  if (address === undefined) localStorage.removeItem(CHOSEN_SERVICE);
  else localStorage.setItem(CHOSEN_SERVICE, address);
}

/** The signal service in use: the one chosen at sign-in, else the build's. */
export const serviceAddress = (): string => chosenService() ?? BUILD_SERVICE_ADDRESS;

/** Requests go under this root; the build's own setting when nothing was chosen. */
export function apiBaseUrl(): string {
  const chosen = chosenService();
  return chosen === undefined ? API_BASE_URL : `${chosen}/api`;
}

/** The push channel's root, for the same service as `apiBaseUrl`. */
export function channelBaseUrl(): string {
  const chosen = chosenService();
  return chosen === undefined ? WS_BASE_URL : channelAddress(chosen);
}
